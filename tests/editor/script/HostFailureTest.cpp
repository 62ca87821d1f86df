// What the host reports when an engine fails one of its steps, and the state
// it leaves, with an engine that fails on request.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ScriptTestHelpers.h"

namespace {

enum Step { kSetSite, kTypeLib, kInitNew, kAddApplication, kAddWindow, kConnect, kClose };

struct EngineLog {
    std::vector<std::string> calls;
};

class FailingEngine : public script::IScriptEngine {
  public:
    FailingEngine(std::set<Step> failing, EngineLog& log) : failing_(failing), log_(log) {}
    ~FailingEngine() override { log_.calls.push_back("destroyed"); }
    bool SetSite(script::IScriptSite*) override { return Ok(kSetSite, "SetSite"); }
    bool AddTypeLib(const cp_typelib&) override { return Ok(kTypeLib, "AddTypeLib"); }
    bool InitNew() override { return Ok(kInitNew, "InitNew"); }
    bool AddNamedItem(const std::string& name, unsigned flags) override {
        return Ok(name == "Application" ? kAddApplication : kAddWindow,
                  "AddNamedItem " + name + " " + std::to_string(flags));
    }
    bool ParseScriptText(const std::string& text, const std::string& item, int line) override {
        log_.calls.push_back("Parse " + text + " in " + item + " at " + std::to_string(line));
        return true;
    }
    bool Connect() override { return Ok(kConnect, "Connect"); }
    bool Close() override { return Ok(kClose, "Close"); }
    void Interrupt() override { log_.calls.push_back("Interrupt"); }

  private:
    bool Ok(Step step, const std::string& call) {
        log_.calls.push_back(call);
        return failing_.count(step) == 0;
    }
    std::set<Step> failing_;
    EngineLog& log_;
};

struct FailureCase {
    const char* name;
    std::set<Step> failing;
    bool answer;  // RunScript's
    bool running; // afterwards
    std::vector<std::string> errors;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class HostFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HostFailure, ReportsAndLeavesTheState) {
    const FailureCase& c = GetParam();
    EngineLog log;
    scripttest::HostFixture f("/tmp", std::chrono::milliseconds(10000),
                              [&](int) { return std::make_unique<FailingEngine>(c.failing, log); });
    EXPECT_EQ(f.host->RunScript("x = 1", script::kJScript), c.answer);
    EXPECT_EQ(f.host->IsRunning(), c.running);
    EXPECT_EQ(f.ui.errors, c.errors);
}

const unsigned kAppFlags =
    script::kItemVisible | script::kItemIsSource | script::kItemGlobalMembers;

INSTANTIATE_TEST_SUITE_P(
    Steps, HostFailure,
    ::testing::Values(
        FailureCase{"AllWell", {}, true, true, {}},
        FailureCase{"SiteRefused",
                    {kSetSite},
                    false,
                    false,
                    {"failed to start script engine", "加载脚本引擎失败"}},
        FailureCase{"InitRefused",
                    {kInitNew},
                    false,
                    false,
                    {"failed to start script engine", "加载脚本引擎失败"}},
        FailureCase{"TypeLibraryRefused", {kTypeLib}, true, true, {"c"}},
        FailureCase{"WindowItemRefused",
                    {kAddWindow},
                    true,
                    true,
                    {"The script engine did not accept the object \"Window\""}},
        FailureCase{
            "ConnectFailed", {kConnect}, true, true, {"SetScriptState to CONNECTED failed\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostSteps, RunScriptGoesThroughTheEngineInOrder) {
    EngineLog log;
    scripttest::HostFixture f("/tmp", std::chrono::milliseconds(10000), [&](int) {
        return std::make_unique<FailingEngine>(std::set<Step>{}, log);
    });
    ASSERT_TRUE(f.host->RunScript("x = 1", script::kJScript));
    EXPECT_EQ(log.calls, (std::vector<std::string>{
                             "SetSite", "AddTypeLib", "InitNew",
                             "AddNamedItem Application " + std::to_string(kAppFlags),
                             "AddNamedItem Window " +
                                 std::to_string(script::kItemVisible | script::kItemIsSource),
                             "Parse x = 1 in Application at 0", "Connect"}));
    log.calls.clear();
    f.host->StopScript();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Close", "destroyed"}));
    f.host->StopScript(); // nothing left to close
    EXPECT_EQ(log.calls.size(), 2u);
}

TEST(HostSteps, AFailedCloseIsReportedAndTheEngineReleasedAnyway) {
    EngineLog log;
    scripttest::HostFixture f("/tmp", std::chrono::milliseconds(10000), [&](int) {
        return std::make_unique<FailingEngine>(std::set<Step>{kClose}, log);
    });
    ASSERT_TRUE(f.host->RunScript("", script::kJScript));
    log.calls.clear();
    f.host->StopScript();
    EXPECT_EQ(f.ui.errors, std::vector<std::string>{"关闭脚本引擎失败"});
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Close", "destroyed"}));
    EXPECT_FALSE(f.host->IsRunning());
}

TEST(HostSteps, NoEngineOfTheKindIsReportedWithoutTheStartMessage) {
    scripttest::HostFixture f("/tmp", std::chrono::milliseconds(10000),
                              [](int) { return std::unique_ptr<script::IScriptEngine>(); });
    EXPECT_FALSE(f.host->StartEngine(script::kJScript));
    EXPECT_TRUE(f.ui.errors.empty());
    EXPECT_FALSE(f.host->RunScript("", script::kJScript));
    EXPECT_EQ(f.ui.errors, std::vector<std::string>{"加载脚本引擎失败"});
}

} // namespace
