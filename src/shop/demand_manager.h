#pragma once
// The customer spawner. Each entry of `demandData` is one kind of jewel with its own endless
// loop: once a table of that kind is open it sends a customer after `delayFirstCustomer`, then
// one every `delayNextCustomer`, while fewer of its customers than `MaxOnScreenForTable` are on
// the floor. A customer is taken from the named pool, given one or two demands and the path past
// the tables of those kinds, placed at a random start point and set walking. The customer holds
// a place of the entry that sent it until its first completed payment, or until it leaves the
// floor without one, so every place taken comes back. All chance goes through the scene's Random.
//
// Every customer set walking gets the next visit number of the scene (from 1), so that a pooled
// customer coming back is told apart from its earlier visits, and is told to the scene's event
// listener ("customer_spawned": the visit, the pool name, and its demands as
// "Kind:quantity,Kind:quantity" in demand order).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "items/item_type.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class CustomerController;

class DemandManager : public Component {
 public:
  struct DemandData {
    float delayFirstCustomer = 0.0f;
    float delayNextCustomer = 0.0f;
    // Customers of this entry on the floor; the designer's value is the starting count.
    float OnScreenActive = 0.0f;
    float MaxOnScreenForTable = 0.0f;
    larkspin::ItemType ItemType = larkspin::ItemType::Diamond;

    static void Describe(FieldTable<DemandData>& table);
  };

  static DemandManager* instance;

  // Set by the scene file.
  std::vector<SceneObject*> InitialPositions;
  std::string diamondSprite;
  std::string crownSprite;
  std::string ringSprite;
  std::vector<DemandData> demandData;

  // Set by scene files but read by nothing: kept so the files load as written.
  std::int32_t Limit = 0;

  // Runtime.
  // Customers created minus customers that left through the exit.
  std::int32_t totalCustomerCount = 0;
  // Customers that have started walking, in the order they started.
  std::vector<CustomerController*> activeCustomers;

  ~DemandManager() override;
  static void Describe(FieldTable<DemandManager>& table);
  // The opening, and one loop per entry.
  std::size_t SequencesAtOnce() const override { return 1 + demandData.size(); }

  void OnCreate() override;

  void AssignDemands(CustomerController& customer, ItemType item);
  // Frees a place of the first entry of kind `table`; for bindings made in the scene.
  void CustomerTaskCompleted(ItemType table);
  // A customer gives back the place it took of entry `entry`.
  void FloorPlaceFreed(std::size_t entry);

 private:
  Sequence CustomersActivityManager();
  Sequence CustomersActivity(int index);
  // The customer created and set walking, or none.
  CustomerController* GenerateCustomer(ItemType item);
  CustomerController* CreateCustomer(int r, ItemType item);
  bool CustomerHandling(SceneObject& customer);
  void ReportSpawn(CustomerController& customer) const;
  std::int32_t AssignItemQuantity();
  // `item1` itself when no other kind has an open table.
  ItemType AssignItem2(ItemType item1);
  const std::string& AssignSprite(ItemType item) const;

  // Customers created since the scene started, including those the pool could not provide.
  std::int32_t totalCustomers = 0;
  std::int32_t lastVisitId = 0;
};

}  // namespace larkspin
