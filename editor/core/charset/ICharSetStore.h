// Where the character-set file is read and written: the shipped file beside
// the program until the user saves a copy of their own.
#pragma once

#include <functional>

#include "profile/Profile.h"

class ICharSetStore {
  public:
    virtual ~ICharSetStore() = default;
    // A missing file reads as an empty profile.
    virtual profile::CProfile ReadCharSets() const = 0;
    // Applies `change` to the file as read and saves it where the user's
    // settings go; false when it could not be saved.
    virtual bool WriteCharSets(const std::function<void(profile::CProfile&)>& change) = 0;
};
