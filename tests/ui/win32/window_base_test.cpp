// The one window procedure: the object behind a window from WM_NCCREATE to WM_NCDESTROY, an
// exception from a handler shown and never through the system's frames, a failed WM_CREATE
// rethrown to the window's maker, and objects that windows make for themselves going with them.
#include "window_base.h"

#include "quillan/error.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quillan::win32 {
namespace {

constexpr wchar_t kMadeClass[] = L"QuillanWindowBaseTestMade";
constexpr wchar_t kOwnedClass[] = L"QuillanWindowBaseTestOwned";
constexpr UINT kThrowError = WM_APP;
constexpr UINT kThrowAbort = WM_APP + 1;
constexpr UINT kAnswer = WM_APP + 2;

// Throws from the handlers the messages above name, and from WM_CREATE when asked to.
class Probe : public WindowBase {
public:
    explicit Probe(bool failCreate = false) : failCreate_(failCreate) {}
    void Make() {
        Create(0, kMadeClass, L"probe", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
               GetModuleHandleW(nullptr));
    }
    std::vector<UINT> seen;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        seen.push_back(message);
        if (message == WM_CREATE && failCreate_) throw Error("作れません");
        if (message == kThrowError) throw Error("失敗しました");
        if (message == kThrowAbort) throw Abort();
        if (message == kAnswer) return 42;
        return DefWindowProcW(window_, message, wParam, lParam);
    }
    bool failCreate_;
};

// Made by its window; counts how many live.
class Owned : public WindowBase {
public:
    explicit Owned(HWND window) {
        window_ = window;
        ++live;
    }
    ~Owned() override { --live; }
    static inline int live = 0;
    static inline bool failCreate = false;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE && failCreate) throw Error("作れません");
        return DefWindowProcW(window_, message, wParam, lParam);
    }
};

class WindowBaseTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const auto& [name, procedure] :
             {std::pair{kMadeClass, &WindowBase::Procedure},
              std::pair{kOwnedClass, &WindowBase::OwnedProcedure<Owned>}}) {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = procedure;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = name;
            RegisterClassExW(&windowClass);
        }
    }
    void SetUp() override {
        SetExceptionDisplay(
            [this](const std::exception& error) { shown_.push_back(error.what()); });
    }
    void TearDown() override {
        SetExceptionDisplay(nullptr);
        Owned::failCreate = false;
    }
    std::vector<std::string> shown_;
};

TEST_F(WindowBaseTest, TheObjectIsBehindItsWindowUntilTheWindowGoes) {
    Probe probe;
    probe.Make();
    const HWND window = probe.Handle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowBase::FromHandle(window), &probe);
    EXPECT_EQ(probe.seen.front(), static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(SendMessageW(window, kAnswer, 0, 0), 42);
    DestroyWindow(window);
    EXPECT_EQ(probe.Handle(), nullptr);
    EXPECT_EQ(WindowBase::FromHandle(window), nullptr);
    // An object that made its window takes it along.
    auto made = std::make_unique<Probe>();
    made->Make();
    const HWND taken = made->Handle();
    made.reset();
    EXPECT_FALSE(IsWindow(taken));
}

TEST_F(WindowBaseTest, WhatAHandlerThrowsIsShownAndTheWindowGoesOn) {
    Probe probe;
    probe.Make();
    EXPECT_EQ(SendMessageW(probe.Handle(), kThrowError, 0, 0), 0); // the default's answer
    EXPECT_EQ(shown_, std::vector<std::string>{"失敗しました"});
    // An Abort ends the handler without a message, by design.
    SendMessageW(probe.Handle(), kThrowAbort, 0, 0);
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_EQ(SendMessageW(probe.Handle(), kAnswer, 0, 0), 42);
}

TEST_F(WindowBaseTest, AFailedCreateIsRethrownToTheMakerAndNotShown) {
    Probe probe(true);
    try {
        probe.Make();
        ADD_FAILURE() << "no exception";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "作れません");
    }
    EXPECT_EQ(probe.Handle(), nullptr);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(WindowBaseTest, AnObjectAWindowMakesGoesWithIt) {
    const HWND window = CreateWindowExW(0, kOwnedClass, L"", WS_POPUP, 0, 0, 50, 50, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Owned::live, 1);
    EXPECT_NE(WindowBase::FromHandle(window), nullptr);
    DestroyWindow(window);
    EXPECT_EQ(Owned::live, 0);
    // Made by code that cannot hear of the failure: the user does.
    Owned::failCreate = true;
    EXPECT_EQ(CreateWindowExW(0, kOwnedClass, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr),
              nullptr);
    EXPECT_EQ(Owned::live, 0);
    EXPECT_EQ(shown_, std::vector<std::string>{"作れません"});
}

} // namespace
} // namespace quillan::win32
