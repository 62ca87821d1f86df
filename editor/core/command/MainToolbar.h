// What the main toolbar shows: the layout chosen from the template and, behind
// one separator, the buttons of commands added at run time (plug-ins). The
// application owns it; the frame draws it again whenever it changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CMainToolbar {
  public:
    CMainToolbar();

    const std::vector<int>& Layout() const { return layout_; }
    // Entries that are no button of the template (a newer or damaged file's)
    // are dropped; separators and the rest keep their order.
    void SetLayout(const std::vector<int>& layout);
    const std::vector<int>& ExtraButtons() const { return extra_; }
    // They stay after whatever layout is set later.
    void SetExtraButtons(const std::vector<int>& ids);

    // The layout's stored form, and back; a stored form that does not decode
    // leaves the layout as it is and answers false.
    std::string Stored() const;
    bool Restore(const std::string& bytes);

    // Told after every change of the layout or the extra buttons.
    void SetChangeListener(std::function<void()> changed) { changed_ = std::move(changed); }

  private:
    void announce() {
        if (changed_) changed_();
    }

    std::vector<int> layout_;
    std::vector<int> extra_;
    std::function<void()> changed_;
};
