#pragma once
// The signals of the scene "Collection Box": the box tapped, the info asked for. Frame loop.

namespace collections {

struct MoveToBoxContentSignal {};
struct ShowCollectionInfoSignal {};

}  // namespace collections
