#pragma once
// The table's vocabulary: a bone of the double-six set (ids 0 to 27), a bone in a hand, a bone
// on the desk, a move, and one side of a bone. Small value types compared by value; -1 in any
// field means "none" (no bone, no parent, no move). Any thread (plain values).

#include <concepts>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace game {

// Anything that names a bone by its id.
template <class T>
concept IBone = requires(const T& bone) {
  { bone.ID() } -> std::convertible_to<int>;
};

// A bone in a hand: a real id, or -1 for an opponent's hidden bone and for "no bone".
class BoneOnHand {
 public:
  constexpr BoneOnHand() = default;
  constexpr explicit BoneOnHand(int id) : id_(id) {}
  static constexpr BoneOnHand Dummy() { return BoneOnHand(-1); }

  constexpr int ID() const { return id_; }
  // "[2:5]"; throws BoneIdOutOfRange for Dummy or any id outside 0..27.
  std::string ToString() const;

  friend constexpr bool operator==(BoneOnHand, BoneOnHand) = default;

 private:
  int id_ = 0;
};

// A placed bone and the bone it was joined to (-1 for the first bone of a round).
class BoneOnDesk {
 public:
  static constexpr int EmptyParentID = -1;

  constexpr BoneOnDesk() = default;
  constexpr BoneOnDesk(int parent_id, int id) : parent_id_(parent_id), id_(id) {}
  static constexpr BoneOnDesk Dummy() { return {-1, -1}; }

  constexpr int ParentID() const { return parent_id_; }
  constexpr int ID() const { return id_; }

  friend constexpr bool operator==(BoneOnDesk, BoneOnDesk) = default;

 private:
  int parent_id_ = 0;
  int id_ = 0;
};

// A move of one bone onto the desk. Note the order: (bone, parent), the reverse of BoneOnDesk.
class Move {
 public:
  constexpr Move() = default;
  constexpr Move(int bone_id, int parent_id) : bone_id_(bone_id), parent_id_(parent_id) {}
  static constexpr Move Empty() { return {-1, -1}; }

  constexpr int BoneID() const { return bone_id_; }
  // The desk bone it joins; BoneOnDesk::EmptyParentID when it opens an empty desk.
  constexpr int ParentID() const { return parent_id_; }

  friend constexpr bool operator==(Move, Move) = default;

 private:
  int bone_id_ = 0;
  int parent_id_ = 0;
};

// One side of a bone: the bone and the pip value of that side. Names where a bone may join a
// desk bone, and the open end of a branch of the chain.
struct BoneSide {
  int BoneId = 0;
  int SideValue = 0;

  friend constexpr bool operator==(BoneSide, BoneSide) = default;
};

std::ostream& operator<<(std::ostream& out, BoneOnHand bone);
std::ostream& operator<<(std::ostream& out, BoneOnDesk bone);
std::ostream& operator<<(std::ostream& out, Move move);
std::ostream& operator<<(std::ostream& out, BoneSide side);

}  // namespace game

template <>
struct std::hash<game::BoneOnHand> {
  std::size_t operator()(game::BoneOnHand bone) const noexcept {
    return std::hash<int>{}(bone.ID());
  }
};
template <>
struct std::hash<game::BoneOnDesk> {
  std::size_t operator()(game::BoneOnDesk bone) const noexcept {
    return std::hash<int>{}(bone.ParentID()) * 31u ^ std::hash<int>{}(bone.ID());
  }
};
template <>
struct std::hash<game::Move> {
  std::size_t operator()(game::Move move) const noexcept {
    return std::hash<int>{}(move.BoneID()) * 31u ^ std::hash<int>{}(move.ParentID());
  }
};
