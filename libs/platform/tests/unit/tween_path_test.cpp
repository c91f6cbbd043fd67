/*
 * Checks that a path turns progress into a point by distance travelled, not by waypoint index. The
 * first tests query TweenPath directly for its length, its end points, its even speed and its
 * behaviour without extent. The last one runs a path through a TweenManager and a virtual clock,
 * where the eased progress picks the point handed to the setter.
 */
#include "engine/tween/tween_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TweenPath, LinearPathIsMeasuredExactlyAndWalkedByLength) {
  // The segments measure 5 and 12, 17 together. Distance 11 is therefore 6 into the second one,
  // half-way up to z = 12.
  const TweenPath path({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}, PathType::Linear);
  EXPECT_DOUBLE_EQ(path.Length(), 17.0);
  ExpectNear(path.PointAt(5.0 / 17.0), {3, 4, 0});
  ExpectNear(path.PointAt(11.0 / 17.0), {3, 4, 6});
  ExpectNear(path.PointAt(2.5 / 17.0), {1.5f, 2, 0});
}

TEST(TweenPath, CatmullRomPassesThroughEveryWaypointAndEndsExactly) {
  const std::vector<Vec3> points = {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}};
  const TweenPath path(points, PathType::CatmullRom, 10);
  // The ends are compared exactly, since a tween must finish on the waypoint itself and not on a
  // rounded neighbour.
  EXPECT_EQ(path.PointAt(0.0), points.front());
  EXPECT_EQ(path.PointAt(1.0), points.back());
  // The curve bends through the middle point, so it is longer than the chords.
  EXPECT_GT(path.Length(), 2.0 * Length(Vec3{5, 5, 0}));
  // By symmetry the middle point lies half-way along.
  ExpectNear(path.PointAt(0.5), points[1], 1e-3f);
  // A finer measure changes the length only a little: ten samples per segment suffice.
  const TweenPath fine(points, PathType::CatmullRom, 200);
  EXPECT_NEAR(path.Length(), fine.Length(), fine.Length() * 0.01);
}

TEST(TweenPath, EqualStepsOfProgressCoverEqualDistances) {
  // The third argument is the number of samples per segment. Stepping the curve's own parameter
  // evenly would make the speed vary along the bends.
  const TweenPath path({{0, 0, 0}, {1, 8, 0}, {9, 9, 0}, {10, 0, 0}}, PathType::CatmullRom, 10);
  const int steps = 40;
  std::vector<double> gaps;
  Vec3 previous = path.PointAt(0.0);
  for (int i = 1; i <= steps; ++i) {
    const Vec3 p = path.PointAt(static_cast<double>(i) / steps);
    gaps.push_back(Length(p - previous));
    previous = p;
  }
  const auto [shortest, longest] = std::minmax_element(gaps.begin(), gaps.end());
  // The longest of the 40 steps may exceed the shortest by less than 5 percent.
  EXPECT_LT(*longest / *shortest, 1.05);
}

TEST(TweenPath, DegeneratePathsStayPut) {
  const Vec3 p{2, 3, 0};
  // One point, or the same point three times, gives length 0, where finding a place by its share
  // of the length would divide by zero.
  for (const auto& points : std::vector<std::vector<Vec3>>{{p}, {p, p, p}}) {
    const TweenPath path(points);
    EXPECT_EQ(path.Length(), 0.0);
    EXPECT_EQ(path.PointAt(0.0), p);
    EXPECT_EQ(path.PointAt(0.4), p);
    EXPECT_EQ(path.PointAt(1.0), p);
  }
  // Without waypoints there is nowhere to stay, so the result is a default Vec3.
  EXPECT_EQ(TweenPath(std::vector<Vec3>{}).PointAt(0.5), Vec3{});
}

TEST(TweenPath, PathTweenMovesAlongThePathAndLandsOnTheLastWaypoint) {
  FrameLoop loop;
  TweenManager tweens(loop);
  VirtualClock clock(loop, Seconds(0.1));
  std::vector<Vec3> seen;
  const TweenPath path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, PathType::Linear);
  // The path is 20 long, so half the time at linear ease reaches the corner at distance 10.
  tweens.Path([&](const Vec3& p) { seen.push_back(p); }, path, Seconds(1.0)).SetEase(Ease::Linear);
  clock.Advance(Seconds(0.5));
  ExpectNear(seen.back(), {10, 0, 0});
  clock.Advance(Seconds(0.5));
  EXPECT_EQ(seen.back(), (Vec3{10, 10, 0}));
  // Ten frames give ten writes; creating the tween writes nothing by itself.
  EXPECT_EQ(seen.size(), 10u);
  // An overshooting ease stays on the path instead of leaving it past an end.
  seen.clear();
  // OutBack reaches about 1.088 at half time, which is distance 21.75 on this path; carried on
  // past the end, y would be about 11.75.
  tweens.Path([&](const Vec3& p) { seen.push_back(p); }, path, Seconds(1.0)).SetEase(Ease::OutBack);
  clock.Advance(Seconds(1.0));
  for (const auto& p : seen) EXPECT_LE(p.y, 10.0f);
}

}  // namespace
}  // namespace engine
