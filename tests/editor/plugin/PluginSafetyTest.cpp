// Libraries that must not take the host down or over: cut short, crashing or
// hanging while they register, copies that claim another file's ProgID, and
// component list entries that lead nowhere. Each is skipped with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../common/ScratchFiles.h"
#include "dispatch/DispatchObject.h"
#include "plugin/ComponentRegistry.h"
#include "plugin/IPluginSettings.h"
#include "plugin/PluginManager.h"
#include "plugin/RegistrationProbe.h"
#include "profile/Profile.h"

namespace {

using Kind = PluginProblem::Kind;

class NoSettings : public IPluginSettings {
  public:
    int ReadPluginValue(const std::string&, int def) override { return def; }
    void WritePluginValue(const std::string&, int) override {}
};

class NoApplication : public dispatch::CDispatchObject {
  public:
    cp_result GetIdsOfNames(const char* const*, std::uint32_t count, cp_dispid* ids) override {
        for (std::uint32_t i = 0; i < count; ++i)
            ids[i] = CP_DISPID_UNKNOWN;
        return CP_E_UNKNOWNNAME;
    }
    cp_result Invoke(cp_dispid, std::uint32_t, const cp_variant*, std::uint32_t, cp_variant*,
                     cp_excepinfo*) override {
        return CP_E_MEMBERNOTFOUND;
    }

  protected:
    void OnFinalRelease() override {}
};

// The bytes of a built library cut in the middle of what the loader maps
// (past that lie only section headers and debug data).
std::string CutShort(const std::string& whole) {
    Elf64_Ehdr h;
    std::memcpy(&h, whole.data(), sizeof h);
    std::uint64_t end = 0;
    for (int i = 0; i < h.e_phnum; ++i) {
        Elf64_Phdr p;
        std::memcpy(&p, whole.data() + h.e_phoff + i * sizeof p, sizeof p);
        if (p.p_type == PT_LOAD) end = std::max<std::uint64_t>(end, p.p_offset + p.p_filesz);
    }
    return whole.substr(0, std::size_t(end / 2));
}

std::string Built(const std::string& progId) {
    return std::string(TEST_PLUGIN_DIR) + "/" + progId + ".so";
}

const PluginProblem* FindProblem(const PluginProblems& problems, const std::string& file,
                                 Kind kind) {
    const auto it = std::find_if(problems.begin(), problems.end(), [&](const PluginProblem& p) {
        return p.file == file && p.kind == kind;
    });
    return it == problems.end() ? nullptr : &*it;
}

std::string Describe(const PluginProblems& problems) {
    std::string text;
    for (const PluginProblem& p : problems)
        text += p.file + " kind " + std::to_string(int(p.kind)) + "; ";
    return text;
}

class PluginSafetyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mkdir(Folder().c_str(), 0755);
        setenv("CELLPLUG_TEST_LOG", (home / "calls.log").c_str(), 1);
    }
    std::string Folder() const { return home / "plugin"; }
    std::string Ini() const { return home / "Components.ini"; }
    void Install(const std::string& progId, const std::string& as = {}) const {
        WriteBytes(Folder() + "/" + (as.empty() ? progId + ".so" : as), ReadBytes(Built(progId)));
    }
    std::vector<std::string> LoadedFiles(CPluginManager& manager) {
        manager.LoadAll(Folder(), {}, app.Abi());
        std::vector<std::string> files;
        for (int i = 0; i < manager.Count(); ++i)
            files.push_back(manager.Item(i)->GetFileName());
        return files;
    }
    std::string RegisteredPath(const std::string& progId) const {
        profile::CProfile list;
        EXPECT_TRUE(list.Load(Ini()));
        return list.GetString(progId, "Path");
    }

    TempDir home{"plugsafe"};
    NoSettings settings;
    NoApplication app;
};

} // namespace

TEST_F(PluginSafetyTest, ATruncatedCopyIsSkippedWithItsReasonAndTheOthersLoad) {
    Install("Test.Good");
    const std::string whole = ReadBytes(Built("Test.Good"));
    WriteBytes(Folder() + "/Test.Cut.so", CutShort(whole));
    CPluginManager manager(settings, Ini());
    EXPECT_EQ(LoadedFiles(manager), std::vector<std::string>{"Test.Good.so"});
    const PluginProblem* cut = FindProblem(manager.Problems(), "Test.Cut.so", Kind::FileCheck);
    ASSERT_NE(cut, nullptr) << Describe(manager.Problems());
    EXPECT_EQ(cut->verdict, elf_check::Verdict::SegmentOutside);
    EXPECT_EQ(manager.Problems().size(), 1u) << Describe(manager.Problems());
}

TEST_F(PluginSafetyTest, ARegisteredLibraryCutShortLaterIsNotLoaded) {
    Install("Test.Good");
    {
        CPluginManager manager(settings, Ini());
        ASSERT_EQ(LoadedFiles(manager).size(), 1u);
    }
    // A new file, as a copy makes it: the old one may still be mapped.
    unlink((Folder() + "/Test.Good.so").c_str());
    WriteBytes(Folder() + "/Test.Good.so", CutShort(ReadBytes(Built("Test.Good"))));
    CPluginManager manager(settings, Ini());
    EXPECT_TRUE(LoadedFiles(manager).empty());
    // Listed as a bad entry of the list and as a skipped file.
    EXPECT_NE(FindProblem(manager.Problems(), "Test.Good", Kind::EntryBadFile), nullptr)
        << Describe(manager.Problems());
    EXPECT_NE(FindProblem(manager.Problems(), "Test.Good.so", Kind::FileCheck), nullptr)
        << Describe(manager.Problems());
}

TEST_F(PluginSafetyTest, ALibraryThatCrashesWhileRegisteringIsSkippedAndTheHostGoesOn) {
    Install("Test.CrashRegister");
    Install("Test.Good");
    CPluginManager manager(settings, Ini());
    EXPECT_EQ(LoadedFiles(manager), std::vector<std::string>{"Test.Good.so"});
    const PluginProblem* crash =
        FindProblem(manager.Problems(), "Test.CrashRegister.so", Kind::RegisterCrashed);
    ASSERT_NE(crash, nullptr) << Describe(manager.Problems());
    EXPECT_EQ(crash->signal, SIGSEGV);
    // Nothing of it reached the list.
    profile::CProfile list;
    ASSERT_TRUE(list.Load(Ini()));
    EXPECT_FALSE(list.HasSection("Test.CrashRegister"));
}

TEST_F(PluginSafetyTest, AHangingRegistrationIsStoppedAndItsChildReaped) {
    const ProbeResult hang = ProbeRegistration(Built("Test.HangRegister"), 300);
    EXPECT_EQ(hang.outcome, ProbeOutcome::TimedOut);
    EXPECT_TRUE(hang.registered.empty());
    // The killed child was waited for: no zombie is left behind.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);

    const ProbeResult good = ProbeRegistration(Built("Test.Good"), kProbeTimeoutMs);
    ASSERT_EQ(good.outcome, ProbeOutcome::Registered);
    ASSERT_EQ(good.registered.size(), 1u);
    EXPECT_EQ(good.registered[0].progId, "Test.Good");
    EXPECT_EQ(good.registered[0].path, Built("Test.Good"));

    TempDir scratch{"probe"};
    const std::string text = scratch / "text.so";
    WriteBytes(text, "no library");
    EXPECT_EQ(ProbeRegistration(text, kProbeTimeoutMs).outcome, ProbeOutcome::LoadFailed);
    EXPECT_EQ(ProbeRegistration(Built("Test.CrashRegister"), kProbeTimeoutMs).outcome,
              ProbeOutcome::Crashed);
}

TEST_F(PluginSafetyTest, ACopyUnderAnotherNameNeverTakesTheProgIdOver) {
    // "Test.Copy.so" sorts first and registers the class as "Test.Good".
    Install("Test.Good");
    Install("Test.Good", "Test.Copy.so");
    {
        CPluginManager manager(settings, Ini());
        EXPECT_EQ(LoadedFiles(manager), std::vector<std::string>{"Test.Good.so"});
        const PluginProblem* clash =
            FindProblem(manager.Problems(), "Test.Copy.so", Kind::ProgIdClash);
        ASSERT_NE(clash, nullptr) << Describe(manager.Problems());
        EXPECT_EQ(clash->progId, "Test.Good");
        EXPECT_EQ(clash->winner, Folder() + "/Test.Good.so");
    }
    EXPECT_EQ(RegisteredPath("Test.Good"), Folder() + "/Test.Good.so");
    // The next start: the same, and the copy still says why it is not loaded.
    CPluginManager again(settings, Ini());
    EXPECT_EQ(LoadedFiles(again), std::vector<std::string>{"Test.Good.so"});
    EXPECT_NE(FindProblem(again.Problems(), "Test.Copy.so", Kind::ProgIdClash), nullptr);
    EXPECT_EQ(RegisteredPath("Test.Good"), Folder() + "/Test.Good.so");
}

TEST_F(PluginSafetyTest, AListThatACopyTookOverEarlierGoesBackToTheFileNamedAfterIt) {
    Install("Test.Good");
    Install("Test.Good", "Test.Copy.so");
    profile::CProfile list;
    list.SetString("Test.Good", "CLSID", "x");
    list.SetString("Test.Good", "Path", Folder() + "/Test.Copy.so");
    ASSERT_TRUE(list.Save(Ini()));
    CPluginManager manager(settings, Ini());
    EXPECT_EQ(LoadedFiles(manager), std::vector<std::string>{"Test.Good.so"});
    EXPECT_EQ(RegisteredPath("Test.Good"), Folder() + "/Test.Good.so");
    const PluginProblem* clash = FindProblem(manager.Problems(), "Test.Good.so", Kind::ProgIdClash);
    ASSERT_NE(clash, nullptr) << Describe(manager.Problems());
    EXPECT_EQ(clash->winner, Folder() + "/Test.Good.so");
    EXPECT_EQ(clash->otherFile, Folder() + "/Test.Copy.so");
}

TEST_F(PluginSafetyTest, BogusListEntriesAndUnusableFilesAreListedWithTheirReasons) {
    Install("Test.Good");
    Install("Test.NoInit");
    Install("Test.Mismatch");
    WriteBytes(Folder() + "/notes.txt.so", "words");
    profile::CProfile list;
    list.SetString("Bad.NoPath", "CLSID", "x");
    list.SetString("Bad.Missing", "CLSID", "x");
    list.SetString("Bad.Missing", "Path", home / "gone.so");
    list.SetString("Bad.Text", "CLSID", "x");
    list.SetString("Bad.Text", "Path", Folder() + "/notes.txt.so");
    ASSERT_TRUE(list.Save(Ini()));

    CPluginManager manager(settings, Ini());
    EXPECT_EQ(LoadedFiles(manager), std::vector<std::string>{"Test.Good.so"});
    struct Expected {
        const char* file;
        Kind kind;
    };
    const Expected expected[] = {
        {"Bad.NoPath", Kind::EntryIncomplete},    {"Bad.Missing", Kind::EntryMissingFile},
        {"Bad.Text", Kind::EntryBadFile},         {"notes.txt.so", Kind::FileCheck},
        {"Test.Mismatch.so", Kind::NotCreatable}, {"Test.NoInit.so", Kind::NoInit},
    };
    for (const Expected& e : expected)
        EXPECT_NE(FindProblem(manager.Problems(), e.file, e.kind), nullptr)
            << e.file << ": " << Describe(manager.Problems());
    EXPECT_EQ(manager.Problems().size(), std::size(expected)) << Describe(manager.Problems());
}
