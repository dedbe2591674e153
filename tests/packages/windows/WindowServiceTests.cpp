/*
 * Checks how WindowService stacks windows, using fakes that note their calls in one shared
 * journal. Since all the fakes write to the same list, a test can compare the order of calls
 * across windows, not just their number. The service gets its windows from a fake factory, which
 * owns them and counts how many it made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Infrastructure/Windows/WindowsPathProvider.h"
#include "packages/windows/Runtime/Windows/WindowService.h"

namespace {

namespace W = com::velmoor::windows::Runtime::Windows;

// Outlives the single test, so the fixture's constructor empties it; otherwise entries of an
// earlier test would break the exact comparisons.
std::vector<std::string> journal;

// N makes each window a distinct type, which the service tells windows apart by, and marks its
// journal entries, as in "show1".
template <int N>
class FakeWindow : public W::IWindow {
public:
    engine::Task<> Show() override {
        journal.push_back("show" + std::to_string(N));
        return engine::CompletedTask();
    }
    engine::Task<> Hide() override {
        journal.push_back("hide" + std::to_string(N));
        return engine::CompletedTask();
    }
    void Close() override {}
    void Dispose() override { journal.push_back("dispose" + std::to_string(N)); }
};
using GameWindow = FakeWindow<1>;
using PauseWindow = FakeWindow<2>;
// A window type the game's path table has no row for.
class UnlistedWindow : public FakeWindow<3> {};

// Creates plain windows; the path table decides which types have a resource.
class FakeFactory : public W::IWindowFactory {
public:
    W::IWindow& Create(const W::WindowType& type) override {
        if (type.id == typeid(UnlistedWindow)) {
            // Throws before the count goes up, with the message of the game's own path table.
            Infrastructure::Windows::WindowsPathProvider().Get(type);  // throws: no row
        }
        ++created;
        if (type.id == typeid(GameWindow))
            return made.emplace_back(std::make_unique<GameWindow>()), *made.back();
        return made.emplace_back(std::make_unique<PauseWindow>()), *made.back();
    }
    // Held by pointer, so the references Create has handed out stay valid when the vector grows.
    std::vector<std::unique_ptr<W::IWindow>> made;
    int created = 0;
};

class WindowStack : public ::testing::Test {
protected:
    WindowStack() { journal.clear(); }
    // Declared before the service, so the windows it owns outlive the service that refers to them.
    FakeFactory factory;
    W::WindowService service{factory};
};

TEST_F(WindowStack, HidingOnAnEmptyOrSingleStack) {
    service.HideTopWindow().GetResult();
    EXPECT_TRUE(journal.empty());
    service.Show<GameWindow>().GetResult();
    service.HideTopWindow().GetResult();
    EXPECT_EQ(journal, (std::vector<std::string>{"show1", "hide1"}));
    EXPECT_EQ(service.openedCount(), 0u);
}

TEST_F(WindowStack, ClosingTheTopWindowShowsTheOneBelowAgain) {
    service.Show<GameWindow>().GetResult();
    service.Show<PauseWindow>().GetResult();
    service.HideTopWindow().GetResult();
    // Showing the second window hides the first; hiding the second brings the first back, hence
    // the closing "show1".
    EXPECT_EQ(journal, (std::vector<std::string>{"show1", "hide1", "show2", "hide2", "show1"}));
    EXPECT_EQ(service.openedCount(), 1u);
    service.Show<PauseWindow>().GetResult();
    EXPECT_EQ(factory.created, 2) << "a window type is created once";
}

TEST_F(WindowStack, AWindowWithoutAPathFailsAndLeavesTheTopHidden) {
    service.Show<GameWindow>().GetResult();
    // The failure is kept in the task and is thrown only by GetResult.
    auto task = service.Show<UnlistedWindow>();
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.GetResult();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Not found path for window : UnlistedWindow");
    }
    // The top window is hidden before the new one is created, and a failure does not show it
    // again, though it stays on the stack.
    EXPECT_EQ(journal.back(), "hide1");
    EXPECT_EQ(service.openedCount(), 1u);
}

TEST_F(WindowStack, DisposeReleasesEveryWindow) {
    service.Show<GameWindow>().GetResult();
    service.Show<PauseWindow>().GetResult();
    service.Dispose();
    EXPECT_EQ(service.openedCount(), 0u);
    // The game window, hidden beneath the other, must be disposed too; the sum leaves the order
    // open.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "dispose1") +
                  std::count(journal.begin(), journal.end(), "dispose2"),
              2);
}

}  // namespace
