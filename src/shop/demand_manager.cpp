/*
 * Sends customers into the shop from sequences: an opening one waits for the first open table,
 * then starts an endless loop for each entry. A loop compares its entry's OnScreenActive with the
 * limit and, if there is room, has a customer taken from the pool, given its demands and path,
 * then placed and set walking. The loops raise OnScreenActive, and FloorPlaceFreed and
 * CustomerTaskCompleted lower it. Demands must be filled before the customer is placed, because
 * the spawn report reads them.
 */
#include "shop/demand_manager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include <fmt/format.h>

#include "items/kind_field.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "shop/customer_controller.h"
#include "shop/table_handler.h"
#include "shop/waypoints.h"

namespace larkspin {

DemandManager* DemandManager::instance = nullptr;

namespace {

constexpr float kTablesPoll = 0.1f;
constexpr float kEntryStagger = 1.0f;
constexpr float kKindPoll = 0.5f;
constexpr float kFloorFullPoll = 1.0f;
// From the seventh customer on a demand may ask for three jewels.
constexpr std::int32_t kLastSmallDemandCustomer = 5;
// The kinds a second demand may be. Stone is not among them, so an open Stone table alone leaves a
// customer with one demand.
constexpr std::array kJewels{ItemType::Diamond, ItemType::Crown, ItemType::Ring};

// "CustomerMale1" and the like, built without touching the heap.
class CustomerPoolName {
 public:
  // The longer base has 14 characters and an int prints in at most 11, so 25 of the 32 places are
  // enough and the result of to_chars needs no error check.
  CustomerPoolName(bool female, int variant) {
    const std::string_view base = female ? "CustomerFemale" : "CustomerMale";
    char* end = std::copy(base.begin(), base.end(), text_.data());
    end = std::to_chars(end, text_.data() + text_.size(), variant).ptr;
    length_ = static_cast<std::size_t>(end - text_.data());
  }
  // Points into this object, so the view must not outlive the name.
  std::string_view View() const { return {text_.data(), length_}; }

 private:
  std::array<char, 32> text_{};
  std::size_t length_ = 0;
};

}  // namespace

void DemandManager::DemandData::Describe(FieldTable<DemandData>& table) {
  table.Field("delayFirstCustomer", &DemandData::delayFirstCustomer)
      .Field("delayNextCustomer", &DemandData::delayNextCustomer)
      .Field("OnScreenActive", &DemandData::OnScreenActive)
      .Field("MaxOnScreenForTable", &DemandData::MaxOnScreenForTable)
      .Field("ItemType", &DemandData::ItemType);
}

DemandManager::~DemandManager() {
  // A manager created later has already put itself in `instance`; the older one must not clear
  // that.
  if (instance == this) instance = nullptr;
}

void DemandManager::Describe(FieldTable<DemandManager>& table) {
  table.Field("Limit", &DemandManager::Limit)
      .Field("InitialPositions", &DemandManager::InitialPositions)
      .Field("diamondSprite", &DemandManager::diamondSprite)
      .Field("crownSprite", &DemandManager::crownSprite)
      .Field("ringSprite", &DemandManager::ringSprite)
      .Field("demandData", &DemandManager::demandData);
}

void DemandManager::OnCreate() {
  instance = this;
  // Room for a busy floor, so that customers coming and going do not allocate.
  activeCustomers.reserve(32);
  StartSequence("CustomersActivityManager", CustomersActivityManager());
}

Sequence DemandManager::CustomersActivityManager() {
  std::int32_t openTables = 0;
  while (openTables == 0) {
    // The handler may not have been created yet, which counts as no open table. The wait below
    // also runs after a table was found, so the first entry starts one poll later.
    if (TableHandler::instance) openTables = TableHandler::instance->TotalUnlockedTables();
    co_await Wait(kTablesPoll);
  }
  for (std::size_t i = 0; i < demandData.size(); ++i) {
    StartSequence("CustomersActivity", CustomersActivity(static_cast<int>(i)));
    co_await Wait(kEntryStagger);
  }
}

// The entry is read afresh after every wait: designers tune it while the shop runs. Once its
// table was found open it is never tested again.
Sequence DemandManager::CustomersActivity(int index) {
  // Nothing checks this index later on, so `demandData` must keep this entry for as long as the
  // loop runs.
  const auto at = static_cast<std::size_t>(index);
  while (!TableHandler::instance || !TableHandler::instance->IsTableUnlocked(demandData[at].ItemType))
    co_await Wait(kKindPoll);
  co_await Wait(demandData[at].delayFirstCustomer);
  for (;;) {
    // Both numbers are floats: a limit of 2 stops at two customers, while 2.5 lets a third in,
    // since 2 is less than 2.5.
    if (demandData[at].OnScreenActive < demandData[at].MaxOnScreenForTable) {
      // A place is taken only by a customer that is really on the floor.
      if (CustomerController* created = GenerateCustomer(demandData[at].ItemType)) {
        // The customer remembers the entry's index, not its kind, so that FloorPlaceFreed credits
        // the right entry even when two entries share a kind.
        created->TakeFloorPlace(at);
        demandData[at].OnScreenActive += 1.0f;
      }
      // Waited even when no customer came, so a failed attempt is not repeated before the normal
      // delay.
      co_await Wait(demandData[at].delayNextCustomer);
    } else {
      co_await Wait(kFloorFullPoll);
    }
  }
}

CustomerController* DemandManager::GenerateCustomer(ItemType item) {
  // With a single machine open the shop is young: only the first variant of customer comes.
  const TableHandler* tables = TableHandler::instance;
  // Range leaves out its upper bound, so the draw gives 1 or 2. No handler, or no open machine,
  // also leads to the draw.
  const int variant = tables && tables->TotalUnlockedMachines() == 1 ? 1 : GetScene().GetRandom().Range(1, 3);
  return CreateCustomer(variant, item);
}

CustomerController* DemandManager::CreateCustomer(int r, ItemType item) {
  const CustomerPoolName name(GetScene().GetRandom().Range(0, 2) == 1, r);
  CustomerController* created = nullptr;
  NamedPool* pool = NamedPool::Instance();
  if (SceneObject* object = pool ? pool->Get(name.View()) : nullptr) {
    if (auto* customer = object->GetComponent<CustomerController>()) {
      AssignDemands(*customer, item);
      if (CustomerHandling(*object)) created = customer;
    } else {
      spdlog::warn("pool item '{}' has no CustomerController; no customer comes", name.View());
    }
  }
  // Counted only after the demands are filled, because AssignItemQuantity reads totalCustomers:
  // the sixth customer still sees 5 and asks for one or two jewels, the seventh sees 6 and may ask
  // for three.
  totalCustomerCount += 1;
  totalCustomers += 1;
  return created;
}

void DemandManager::AssignDemands(CustomerController& customer, ItemType item) {
  const Waypoints* paths = Waypoints::instance;
  std::vector<Demand>& demand = customer.demand;
  // Every field is written, the fulfilled flag included, because a pooled customer comes back with
  // the values of its last visit.
  const auto fill = [this](Demand& wanted, ItemType kind) {
    wanted.ItemName = kind;
    wanted.ItemQuantity = AssignItemQuantity();
    wanted.demandFulfilled = false;
    wanted.demandSprite = AssignSprite(kind);
  };
  // Cleared before the type is looked at, since an earlier visit may have left it set; only the
  // fallback for Two sets it again.
  customer.SetFirstDemandOnly(false);
  switch (customer.customerType) {
    case CustomerType::One:
      if (!demand.empty()) fill(demand[0], item);
      customer.CustomerPath = paths ? paths->AssignPath(item) : nullptr;
      return;
    case CustomerType::Two: {
      if (!demand.empty()) fill(demand[0], item);
      // A demand list shorter than two yields `item` itself and so takes the branch below, which
      // keeps `demand[1]` from being touched out of range.
      const ItemType second = demand.size() >= 2 ? AssignItem2(item) : item;
      if (second == item) {
        // No other kind is open (or there is no room for a second demand): this customer shops
        // for its first demand alone, like a one-demand customer.
        customer.SetFirstDemandOnly(true);
        customer.CustomerPath = paths ? paths->AssignPath(item) : nullptr;
        return;
      }
      fill(demand[1], second);
      customer.CustomerPath = paths ? paths->AssignPath(item, second) : nullptr;
      return;
    }
    // The path is left alone as well as the demands, so the customer walks with the CustomerPath
    // it already has.
    case CustomerType::Three: return;
  }
}

// Returns true only once the customer is walking; the caller takes a floor place on that answer.
// An empty list of start points and a null entry drawn from it both end in false.
bool DemandManager::CustomerHandling(SceneObject& customer) {
  SceneObject* start = nullptr;
  if (!InitialPositions.empty())
    start = InitialPositions[static_cast<std::size_t>(
        GetScene().GetRandom().Range(0, static_cast<int>(InitialPositions.size())))];
  if (!start) {
    // Nowhere to stand: the customer goes straight back and takes no place.
    if (NamedPool* pool = NamedPool::Instance()) pool->Return(customer);
    return false;
  }
  const Vec3 at = start->Node().Position();
  // Only x and z come from the start point: one at (3, 1.5, -2) puts the customer at (3, 0, -2).
  // The position is set before activation, so the customer is never active at its old place.
  customer.Node().SetPosition({at.x, 0.0f, at.z});
  customer.SetActive(true);
  // Dereferenced unchecked because CreateCustomer has already found this component on the object.
  auto& controller = *customer.GetComponent<CustomerController>();
  controller.SetVisitId(++lastVisitId);
  controller.MoveCustomer();
  ReportSpawn(controller);
  return true;
}

void DemandManager::ReportSpawn(CustomerController& customer) const {
  EventReporter* events = GetScene().GetServices().events;
  if (!events) return;
  fmt::memory_buffer demands;
  const auto inPlay = static_cast<std::size_t>(customer.DemandsInPlay());
  // DemandsInPlay must not exceed the size of `demand`; a customer shopping for its first demand
  // alone should report just that one.
  for (std::size_t i = 0; i < inPlay; ++i) {
    const Demand& wanted = customer.demand[i];
    if (i > 0) demands.push_back(',');
    const std::string_view kind = ItemTypeName(wanted.ItemName);
    // A kind without a name is written as its number, so the entry keeps its two parts around the
    // colon.
    if (kind.empty())
      fmt::format_to(std::back_inserter(demands), "{}:{}", static_cast<int>(wanted.ItemName), wanted.ItemQuantity);
    else
      fmt::format_to(std::back_inserter(demands), "{}:{}", kind, wanted.ItemQuantity);
  }
  // The demands are a view into the local buffer and are valid only during this call.
  events->Report("customer_spawned", {{"customer", customer.VisitId()},
                                      {"pool", customer.Object().Name()},
                                      {"demands", std::string_view(demands.data(), demands.size())}});
}

std::int32_t DemandManager::AssignItemQuantity() {
  return totalCustomers <= kLastSmallDemandCustomer ? GetScene().GetRandom().Range(1, 3)
                                                    : GetScene().GetRandom().Range(1, 4);
}

ItemType DemandManager::AssignItem2(ItemType item1) {
  const TableHandler* tables = TableHandler::instance;
  const auto openOther = [&](ItemType kind) { return kind != item1 && tables->IsTableUnlocked(kind); };
  // The null test must come first, since `openOther` dereferences `tables`. The search also
  // guarantees that some kind can pass, without which the loop below would never end.
  if (!tables || std::none_of(kJewels.begin(), kJewels.end(), openOther)) return item1;
  for (;;) {
    // Draws 1, 2 or 3 and retries until an open kind other than `item1` comes up, so each kind
    // that qualifies is equally likely. The range must cover the values of the kinds in kJewels.
    const auto kind = static_cast<ItemType>(GetScene().GetRandom().Range(1, 4));
    if (openOther(kind)) return kind;
  }
}

const std::string& DemandManager::AssignSprite(ItemType item) const {
  // Static because a reference to it is returned and must stay valid after the call.
  static const std::string kNoSprite;
  switch (item) {
    case ItemType::Diamond: return diamondSprite;
    case ItemType::Crown: return crownSprite;
    case ItemType::Ring: return ringSprite;
    case ItemType::Stone: break;
  }
  return kNoSprite;
}

// Matches by kind and stops at the first hit, so with two entries of one kind the second is never
// credited here; FloorPlaceFreed is the exact way.
void DemandManager::CustomerTaskCompleted(ItemType table) {
  for (DemandData& entry : demandData) {
    if (entry.ItemType != table) continue;
    entry.OnScreenActive -= 1.0f;
    return;
  }
}

void DemandManager::FloorPlaceFreed(std::size_t entry) {
  // An index past the end is ignored.
  if (entry < demandData.size()) demandData[entry].OnScreenActive -= 1.0f;
}

}  // namespace larkspin
