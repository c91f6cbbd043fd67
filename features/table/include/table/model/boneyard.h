#pragma once
// The boneyard as the local player sees it: the bones the server announced the local player
// will draw, whether it is open to the local player, the slot being clicked, and five streams
// without memory (a value reaches only the observers attached when it is sent). Frame loop.
//
//   Restock(count)         -> Restock           bones lying in the boneyard after the deal
//   SetInitialDraw(count)  -> FillDrawArea      bones dealt out of the draw area
//   FreeSlotAtIndex(i)     -> EmptySlotAtIndex  the slot whose bone was just drawn
//   SetFilledSlots(slots)  -> SetFilledIndices  after a resynchronisation, the slots still full
//   Clear()                -> ClearStream       remove every boneyard bone from view

#include <tuple>
#include <vector>

#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "table/model/bones.h"

namespace game {

class IBoneyard {
 public:
  virtual ~IBoneyard() = default;
  // The slot being clicked: written just before the take chain runs, -1 again just after.
  virtual int ClickedIndexCache() const = 0;
  virtual void SetClickedIndexCache(int index) = 0;
  // In drawing order.
  virtual std::vector<BoneOnHand>& BonesToBeTaken() = 0;
  virtual void Restock(int count) = 0;
  virtual void SetInitialDraw(int count) = 0;
  virtual void FreeSlotAtIndex(int index) = 0;
  virtual void Clear() = 0;
  virtual void SetFilledSlots(std::vector<int> indices) = 0;
  virtual bool IsOpen() const = 0;
  virtual void SetIsOpen(bool open) = 0;
};

class IBoneyardReactive {
 public:
  virtual ~IBoneyardReactive() = default;
  virtual engine::Observable<int> EmptySlotAtIndex() const = 0;
  virtual engine::Observable<int> RestockStream() const = 0;
  virtual engine::Observable<int> FillDrawArea() const = 0;
  virtual engine::Observable<std::vector<int>> SetFilledIndices() const = 0;
  virtual engine::Observable<engine::Unit> ClearStream() const = 0;
  // The current value first, then changes.
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsOpenReactive() const = 0;
};

class Boneyard final : public IBoneyard, public IBoneyardReactive {
 public:
  using Interfaces = std::tuple<IBoneyard, IBoneyardReactive>;

  int ClickedIndexCache() const override { return clicked_index_cache_; }
  void SetClickedIndexCache(int index) override { clicked_index_cache_ = index; }
  std::vector<BoneOnHand>& BonesToBeTaken() override { return bones_to_be_taken_; }
  void Restock(int count) override { restock_.OnNext(count); }
  void SetInitialDraw(int count) override { initial_draw_.OnNext(count); }
  void FreeSlotAtIndex(int index) override { emptied_slot_.OnNext(index); }
  void Clear() override { clear_.OnNext(engine::Unit{}); }
  void SetFilledSlots(std::vector<int> indices) override { filled_slots_.OnNext(indices); }
  bool IsOpen() const override { return is_open_.Get(); }
  void SetIsOpen(bool open) override { is_open_.Set(open); }

  engine::Observable<int> EmptySlotAtIndex() const override { return emptied_slot_.AsObservable(); }
  engine::Observable<int> RestockStream() const override { return restock_.AsObservable(); }
  engine::Observable<int> FillDrawArea() const override { return initial_draw_.AsObservable(); }
  engine::Observable<std::vector<int>> SetFilledIndices() const override {
    return filled_slots_.AsObservable();
  }
  engine::Observable<engine::Unit> ClearStream() const override { return clear_.AsObservable(); }
  const engine::IReadOnlyReactiveProperty<bool>& IsOpenReactive() const override {
    return is_open_;
  }

 private:
  int clicked_index_cache_ = 0;  // 0 before the first click, as the scene starts it
  std::vector<BoneOnHand> bones_to_be_taken_;
  engine::ReactiveProperty<bool> is_open_{false};
  engine::Subject<int> emptied_slot_;
  engine::Subject<int> restock_;
  engine::Subject<int> initial_draw_;
  engine::Subject<std::vector<int>> filled_slots_;
  engine::Subject<engine::Unit> clear_;
};

}  // namespace game
