// The locales the game's rules are tested under. The toolkit hands the game
// the player's locale for the whole process, and C library calls follow it;
// the game's keys, Boolean text and numbers must mean the same under every
// one. Beside the C locale, two that read text otherwise: Turkish (the capital
// of "i" is no single byte) and German (the decimal point is a comma).
// `bash scripts/setup.sh --test` makes the two where the system lacks them, so
// a missing one fails its tests rather than skipping them.
//
//   class MyTest : public UnderLocale<SomeFixture> {};
//   TEST_P(MyTest, Something) { ... }
//   QM_UNDER_EVERY_LOCALE(MyTest);
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <string>

namespace qm {

inline constexpr std::array<const char*, 3> kTestLocales{"C", "tr_TR.UTF-8", "de_DE.UTF-8"};

// A test that runs with the process's whole locale set to its parameter, as
// the toolkit sets it from the player's environment; the locale before comes
// back after. It is set after the base fixture's SetUp, since a Qt
// application made there sets the locale itself. The game must leave it as
// it found it.
template <class Base = ::testing::Test>
class UnderLocale : public Base, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        before_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, this->GetParam()), nullptr)
            << "the locale " << this->GetParam() << " is missing: `bash scripts/setup.sh --test` makes it";
        set_ = true;
    }
    void TearDown() override {
        if (set_) {
            EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), this->GetParam()) << "the game changed the process's locale";
            std::setlocale(LC_ALL, before_.c_str());
        }
        Base::TearDown();
    }

  private:
    std::string before_;
    bool set_ = false;
};

// "tr_TR.UTF-8" as a test's name: tr_TR_UTF_8.
inline std::string LocaleTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) c = '_';
    return name;
}

}  // namespace qm

#define QM_UNDER_EVERY_LOCALE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Locale, Suite, ::testing::ValuesIn(::qm::kTestLocales), ::qm::LocaleTestName)
