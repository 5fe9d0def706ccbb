// The real shop played by the autoplay for a long while, over several seeds: every kind whose
// table is open keeps sending customers, and every table is paid exactly the value of the jewels
// it handed over, in full, however the customer's walk out ends; no panel shows a demand that is
// not there, or more jewels than wanted.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/copyable_preferences.h"
#include "app/autoplay/shop_run.h"
#include "items/item_manager.h"
#include "items/kind_field.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "shop/customer_controller.h"
#include "shop/demand_manager.h"
#include "shop/table_handler.h"

namespace larkspin {
namespace {

using enum ItemType;

// Long enough that the ring and crown tables have been open for more than ten minutes.
constexpr double kRunSeconds = 1500.0;
// A kind whose table is open sends a customer at least this often.
constexpr double kLongestGap = 600.0;

std::string_view FirstKind(std::string_view demands) { return demands.substr(0, demands.find(':')); }

// What the sales of one run were, from the game's own reports.
class SalesLog final : public EventReporter {
 public:
  void Report(std::string_view kind, std::initializer_list<EventField> fields) override {
    const auto number = [&](std::string_view name) -> std::int64_t {
      for (const EventField& field : fields)
        if (field.name == name)
          if (const auto* n = std::get_if<std::int64_t>(&field.value)) return *n;
      ADD_FAILURE() << kind << " has no number " << name;
      return 0;
    };
    const auto text = [&](std::string_view name) -> std::string {
      for (const EventField& field : fields)
        if (field.name == name)
          if (const auto* t = std::get_if<std::string_view>(&field.value)) return std::string(*t);
      ADD_FAILURE() << kind << " has no text " << name;
      return {};
    };
    if (kind == "customer_spawned") {
      spawns[std::string(FirstKind(text("demands")))].push_back(now);
    } else if (kind == "customer_served") {
      served[{number("customer"), text("table")}].push_back(number("jewels"));
      lastServedAt = now;
    } else if (kind == "customer_paid") {
      const std::pair<std::int64_t, std::string> sale{number("customer"), text("table")};
      std::vector<std::int64_t>& jewels = served[sale];
      payments.push_back({sale.first, sale.second, number("notes"), number("complete") == 1,
                          jewels.empty() ? std::nullopt : std::optional<std::int64_t>(jewels.front()), now});
      if (!jewels.empty()) jewels.erase(jewels.begin());
    }
  }

  struct Payment {
    std::int64_t customer;
    std::string table;
    std::int64_t notes;
    bool complete;
    std::optional<std::int64_t> jewels;  // served to that customer at that table
    double at;
  };

  double now = 0.0;
  double lastServedAt = -1.0;
  std::map<std::string, std::vector<double>> spawns;
  std::map<std::pair<std::int64_t, std::string>, std::vector<std::int64_t>> served;
  std::vector<Payment> payments;
};

std::int64_t ValueOf(const std::string& kind) {
  for (ItemType item : {Diamond, Crown, Ring})
    if (kind == ItemTypeName(item)) return ItemManager::GetCashPackValue(item);
  ADD_FAILURE() << "no kind " << kind;
  return 0;
}

class ShopSalesRunTest : public testing::TestWithParam<std::uint64_t> {};

TEST_P(ShopSalesRunTest, EveryOpenKindKeepsComingAndEveryPaymentIsTheValueOfTheJewels) {
  test::CopyablePreferences store;
  SalesLog log;
  std::optional<test::ShopRun> run(std::in_place, store, &log, GetParam());
  std::map<std::string, double> openedAt;
  std::map<std::string, bool> openNow;
  // Panels that show more jewels than wanted, or a demand without its icon.
  std::vector<std::string> badPanels;
  run->Play(kRunSeconds, true, [&](Scene& scene) {
    log.now = scene.Time();
    // The shop's first frame may show every table before the saved game closes the locked ones:
    // a table counts as open from the last time it opened.
    if (const TableHandler* tables = TableHandler::instance) {
      for (ItemType kind : {Diamond, Crown, Ring}) {
        const std::string name(ItemTypeName(kind));
        const bool open = tables->IsTableUnlocked(kind);
        if (open && !openNow[name]) openedAt[name] = log.now;
        openNow[name] = open;
      }
    }
    for (CustomerController* customer : DemandManager::instance ? DemandManager::instance->activeCustomers
                                                                 : std::vector<CustomerController*>{}) {
      const std::string shown = customer->quantity ? customer->quantity->text : std::string();
      const std::size_t slash = shown.find('/');
      const bool overfull = slash != std::string::npos && std::stoi(shown.substr(0, slash)) > std::stoi(shown.substr(slash + 1));
      const bool noIcon = customer->demandImg && customer->demandImg->sprite.empty();
      if ((overfull || noIcon) && badPanels.size() < 5)
        badPanels.push_back(std::to_string(log.now) + " s: " + customer->Name->text + " " + shown +
                            (noIcon ? " without an icon" : ""));
    }
    return false;
  });
  EXPECT_TRUE(badPanels.empty()) << badPanels.front();
  const double end = log.now;
  // The game is left while a customer lays its notes: 1.5 s after a demand is met the notes are
  // being laid in the shop, and the customer is still on its way out.
  const double servedBefore = log.lastServedAt;
  run->Play(120.0, true, [&](Scene& scene) {
    log.now = scene.Time();
    return log.lastServedAt > servedBefore && log.now >= log.lastServedAt + 1.5;
  });
  const std::size_t paymentsBeforeLeaving = log.payments.size();
  run.reset();
  EXPECT_EQ(log.payments.size(), paymentsBeforeLeaving) << "a payment was told as the game left the shop";

  ASSERT_FALSE(openedAt.empty());
  for (const auto& [kind, opened] : openedAt) {
    SCOPED_TRACE(kind + " table open from " + std::to_string(opened) + " s");
    double last = opened;
    for (double at : log.spawns[kind]) {
      EXPECT_LE(at - last, kLongestGap) << "no " << kind << " customer from " << last << " s to " << at << " s";
      last = std::max(last, at);
    }
    EXPECT_LE(end - last, kLongestGap) << "the last " << kind << " customer came at " << last << " s";
  }

  int checked = 0;
  for (const SalesLog::Payment& paid : log.payments) {
    SCOPED_TRACE("customer " + std::to_string(paid.customer) + " at the " + paid.table + " table, " +
                 std::to_string(paid.at) + " s");
    EXPECT_TRUE(paid.complete);
    ASSERT_TRUE(paid.jewels.has_value()) << "paid without being served";
    EXPECT_EQ(paid.notes, ValueOf(paid.table) * *paid.jewels);
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

// Seed 8 once brought a customer back up its lane into the one queued behind it, and the two held
// each other for good.
INSTANTIATE_TEST_SUITE_P(Seeds, ShopSalesRunTest, testing::Values(1u, 3u, 5u, 7u, 8u));

}  // namespace
}  // namespace larkspin
