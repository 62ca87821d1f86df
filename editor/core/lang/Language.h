// The language service: picks a language file by code page and loads it
// into the string table in use. Files live in "language" in the program's
// folder, and the user's folder may hold its own (which win by name); they are
// named "ce" + a code of the code page + ".ini"; in every value a "|" is a
// line break. The built-in Chinese texts come back when the built-in
// language is chosen again.
#pragma once

#include <string>
#include <vector>

class CStringTable;

struct LanguageEntry {
    std::string text; // "Info"/"language", UTF-8
    int codePage = 437;
};

class CLanguage {
  public:
    static constexpr int kBuiltinCodePage = 936;

    // `userDirectory`, when given, is looked in before `appDirectory`.
    explicit CLanguage(std::string appDirectory, int codePage = 437,
                       std::string userDirectory = {});

    // "jpn", "chs", "cht" for 932, 936 and 950; "eng" for every other.
    static const char* CodeOf(int codePage);
    // "<dir>/language/ce<code>.ini"; code page 0 counts as 437.
    static std::string FileName(const std::string& appDirectory, int codePage);
    // Reads a language file's sections into a table; false when the file
    // cannot be read.
    static bool ReadFile(const std::string& path, CStringTable* table);

    // Chooses the code page, then loads its file into the current string
    // table (or puts the built-in texts back). Algorithm: the built-in texts
    // stay when 936 follows 936, or when the file does not exist.
    void SetCodePage(int codePage);
    int CodePage() const { return codePage_; }
    bool UseBuiltIn() const { return useBuiltIn_; }
    // The last SetCodePage wanted a language file that could not be read
    // (missing, unreadable or too large); the built-in texts stand in.
    bool FileUnreadable() const { return fileUnreadable_; }
    // The code pages that have a language of their own (0 is 437).
    static bool IsKnownCodePage(int codePage);
    const std::string& LanguageFile() const { return languageFile_; }
    // The current table's string `id`.
    std::string LoadText(int id) const;

    // The language files of both folders, sorted by file name, the user's
    // copy taken where both have a file of that name; the entries of the
    // Language menu (command 29150 + index). Files whose names begin with "."
    // are left out.
    std::vector<LanguageEntry> ListEntries();
    const std::vector<LanguageEntry>& Entries() const { return entries_; }
    // The code page of a Language menu command; 0 outside the list.
    int EntryCodePage(int command) const;

  private:
    // The folders looked in, the user's first.
    std::vector<std::string> Folders() const;

    std::string appDirectory_;
    std::string userDirectory_;
    int codePage_;
    bool useBuiltIn_ = true;
    bool fileUnreadable_ = false;
    std::string languageFile_;
    std::vector<LanguageEntry> entries_;
};
