// Behaviour every preferences backend shares.

#include "platform/storage/preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/storage/memory_preferences.h"
#include "platform/storage/scratch_files.h"
#include "platform/storage/sqlite_preferences.h"

namespace larkspin {
namespace {

// A backend for the typed tests needs only a default constructor and a Make() that returns an
// empty store.
struct MemoryBackend {
  std::unique_ptr<Preferences> Make() { return std::make_unique<MemoryPreferences>(); }
};

struct SqliteBackend {
  // A member rather than a local of Make(), because the directory must last as long as the store
  // opened inside it.
  ScratchDirectory directory;
  std::unique_ptr<Preferences> Make() {
    SqlitePreferences::OpenResult opened =
        SqlitePreferences::Open(directory.path() / "prefs.sqlite");
    // ASSERT_TRUE cannot be used in a function that returns a value. After a failure here Make()
    // returns null and the test body still runs.
    EXPECT_TRUE(opened.store) << opened.notice;
    // The explicit move is needed: a member of a local is not moved implicitly on return, and the
    // pointer also converts to the base type.
    return std::move(opened.store);
  }
};

template <typename Backend>
class PreferencesTest : public testing::Test {
 protected:
  // Declared before prefs because members are built in order and destroyed in reverse: Make()
  // needs a finished backend, and the store must close before the scratch directory is removed.
  Backend backend;
  std::unique_ptr<Preferences> prefs = backend.Make();
};

struct BackendNames {
  template <typename Backend>
  static std::string GetName(int) {
    // Whatever is not MemoryBackend is named "Sqlite", so a third backend needs its own branch
    // here.
    return std::is_same_v<Backend, MemoryBackend> ? "Memory" : "Sqlite";
  }
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferencesTest, Backends, BackendNames);

// Defaults that no test writes, so a read shows which type the key holds.
constexpr std::int32_t kNoInt = -7777;
// The half is exact in binary, so a float that comes back as this default compares equal with ==.
constexpr float kNoFloat = -7777.5f;
const std::string kNoString = "<none>";

// Reads one key through all three getters. A key holding the integer 1 gives {1, kNoFloat,
// kNoString}, so a single comparison shows both the value and that the other two types read as
// absent.
std::tuple<std::int32_t, float, std::string> ReadAsEachType(const Preferences& prefs,
                                                            std::string_view key) {
  return {prefs.GetInt(key, kNoInt), prefs.GetFloat(key, kNoFloat),
          prefs.GetString(key, kNoString)};
}

TYPED_TEST(PreferencesTest, EachTypeRoundTripsExactly) {
  const std::vector<std::int32_t> ints{0,
                                       1,
                                       -1,
                                       250,
                                       std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max()};
  // Chosen for what a detour through text or rounding could lose: the sign of zero, the smallest
  // denormal, both ends of the range and infinity.
  const std::vector<float> floats{0.0f,
                                  -0.0f,
                                  0.1f,
                                  250.0f,
                                  -3.75f,
                                  std::numeric_limits<float>::denorm_min(),
                                  std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::lowest(),
                                  std::numeric_limits<float>::infinity()};
  // The explicit length 3 keeps the embedded NUL; built from the literal alone, the string would
  // end after "a".
  const std::vector<std::string> strings{"", "Ada", "pâte de verre ✨", std::string("a\0b", 3),
                                         std::string(100000, 'x')};
  // All written before any is read, so a write landing on the wrong key shows.
  for (std::size_t i = 0; i < ints.size(); ++i)
    this->prefs->SetInt("int" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i)
    this->prefs->SetFloat("float" + std::to_string(i), floats[i]);
  for (std::size_t i = 0; i < strings.size(); ++i)
    this->prefs->SetString("string" + std::to_string(i), strings[i]);

  for (std::size_t i = 0; i < ints.size(); ++i) {
    EXPECT_EQ(this->prefs->GetInt("int" + std::to_string(i), kNoInt), ints[i]) << i;
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float read = this->prefs->GetFloat("float" + std::to_string(i), kNoFloat);
    // Compared as bits because -0.0f == 0.0f: a store that dropped the sign would pass a plain
    // comparison, while the bits 0x80000000 and 0 differ.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i]))
        << i << ": " << read;
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(this->prefs->GetString("string" + std::to_string(i), kNoString), strings[i]) << i;
  }
}

TYPED_TEST(PreferencesTest, NanRoundTrips) {
  this->prefs->SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
  // NaN is unequal even to itself, so EXPECT_EQ could not pass here. The exact NaN bits are not
  // checked.
  EXPECT_TRUE(std::isnan(this->prefs->GetFloat("Volume", kNoFloat)));
}

// Default-constructed views carry no pointer at all, unlike "".
TYPED_TEST(PreferencesTest, EmptyKeyAndEmptyValueAreRealOnes) {
  this->prefs->SetString(std::string_view{}, std::string_view{});
  EXPECT_TRUE(this->prefs->HasKey(""));
  EXPECT_EQ(this->prefs->GetString("", kNoString), "");
  EXPECT_EQ(this->prefs->GetString(std::string_view{}, kNoString), "");
}

TYPED_TEST(PreferencesTest, AbsentKeysReadAsTheReadersDefault) {
  const Preferences& store = *this->prefs;
  EXPECT_EQ(store.GetInt("TotalCash"), 0);
  EXPECT_EQ(store.GetFloat("TotalCash"), 0.0f);
  EXPECT_EQ(store.GetString("TotalCash"), "");
  EXPECT_EQ(ReadAsEachType(store, "TotalCash"), std::make_tuple(kNoInt, kNoFloat, kNoString));
  // Asked after six reads of the key, so it also shows that reading with a default does not store
  // that default.
  EXPECT_FALSE(store.HasKey("TotalCash"));
}

TYPED_TEST(PreferencesTest, LatestWriteWins) {
  this->prefs->SetInt("TotalCash", 100);
  // The second value is the smaller one, so a store that kept the maximum would fail too.
  this->prefs->SetInt("TotalCash", 40);
  EXPECT_EQ(this->prefs->GetInt("TotalCash"), 40);
}

TYPED_TEST(PreferencesTest, WritingAnotherTypeReplacesTheValue) {
  Preferences& store = *this->prefs;
  store.SetInt("Sound", 1);
  EXPECT_EQ(ReadAsEachType(store, "Sound"), std::make_tuple(1, kNoFloat, kNoString));
  store.SetFloat("Sound", 0.5f);
  EXPECT_EQ(ReadAsEachType(store, "Sound"), std::make_tuple(kNoInt, 0.5f, kNoString));
  store.SetString("Sound", "on");
  EXPECT_EQ(ReadAsEachType(store, "Sound"), std::make_tuple(kNoInt, kNoFloat, std::string("on")));
  // Zero is also what GetInt returns for an absent key by default; kNoInt is what tells a stored 0
  // from a missing one.
  store.SetInt("Sound", 0);
  EXPECT_EQ(ReadAsEachType(store, "Sound"), std::make_tuple(0, kNoFloat, kNoString));
}

TYPED_TEST(PreferencesTest, AwkwardKeysAreKeptApart) {
  // These would collide or break if keys were spliced into SQL, matched as LIKE patterns, compared
  // without case or trimmed: "Sound", "sound" and "Sound " must be three keys.
  const std::vector<std::string> keys{
      "a'); DROP TABLE prefs;--", "\"quoted\"", "Sound", "sound", "Sound ", "%", "_", "", "?1"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Each key gets its own number, from 10 for the first to 18 for "?1". All are written before
    // any is read, so a key that overwrote another shows up as the wrong number.
    this->prefs->SetInt(keys[i], static_cast<std::int32_t>(i) + 10);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(this->prefs->GetInt(keys[i], kNoInt), static_cast<std::int32_t>(i) + 10)
        << "key '" << keys[i] << "'";
  }
}

TYPED_TEST(PreferencesTest, WriteListenerHearsEachWriteAsText) {
  std::vector<std::pair<std::string, std::string>> heard;
  this->prefs->SetWriteListener(
      [&](std::string_view key, std::string_view value) { heard.emplace_back(key, value); });
  this->prefs->SetInt("TotalCash", -250);
  this->prefs->SetFloat("Volume", 0.1f);
  this->prefs->SetString("FirstTime", "no");
  // A read must not reach the listener; ElementsAre below fails on a fourth entry as well as on a
  // wrong order.
  std::ignore = this->prefs->GetInt("TotalCash");

  using Write = std::pair<std::string, std::string>;
  // The float is heard in short form: 0.1f widened to double is about 0.10000000149, yet the text
  // must be "0.1".
  EXPECT_THAT(heard, testing::ElementsAre(Write{"TotalCash", "-250"}, Write{"Volume", "0.1"},
                                          Write{"FirstTime", "no"}));
}

}  // namespace
}  // namespace larkspin
