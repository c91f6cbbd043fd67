// The flying rewards on their layer over a backdrop: icons in flight part-way along their
// curves at every screen size, coins and tickets, landing on the target and going back to the
// pool hidden; the layer's own area stays empty so it never paints over the screens below.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QImage>
#include <QLineF>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/overlay_animation/overlay_animation.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/overlay_animation/overlay_animation_widget.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"

namespace kit::ui {
namespace {

using core::overlay_animation::IOverlayIconView;
using core::overlay_animation::MonoObjectPool;
using core::overlay_animation::OverlayAnimator;
using core::overlay_animation::OverlayIcon;
using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

struct CountingSounds final : core::ISoundPlayer {
  void Play(core::Sounds sound) override { Play(sound, false); }
  void Play(core::Sounds sound, bool) override { played.push_back(sound); }
  void Stop(core::Sounds) override {}
  std::vector<core::Sounds> played;
};

struct Screen {
  Screen() {
    auto* layout = new QVBoxLayout(&backdrop);
    layout->setContentsMargins(0, 0, 0, 0);
    overlay = new OverlayAnimationWidget(&backdrop);
    layout->addWidget(overlay);
    pool =
        std::make_shared<MonoObjectPool<IOverlayIconView>>([this] { return overlay->MakeIcon(); });
    animator = std::make_unique<OverlayAnimator>(tweens, pool, sounds);
  }
  std::vector<OverlayIconWidget*> Flying() const {
    std::vector<OverlayIconWidget*> out;
    for (auto* icon : overlay->findChildren<OverlayIconWidget*>()) {
      if (icon->isVisible()) out.push_back(icon);
    }
    return out;
  }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  Backdrop backdrop;
  OverlayAnimationWidget* overlay;
  std::shared_ptr<CountingSounds> sounds = std::make_shared<CountingSounds>();
  std::shared_ptr<MonoObjectPool<IOverlayIconView>> pool;
  std::unique_ptr<OverlayAnimator> animator;
};

// From the centre of the screen up to where a top bar's coin sits.
constexpr engine::Vec3 kStart{0.0f, -60.0f, 0.0f};
constexpr engine::Vec3 kTarget{-420.0f, 315.0f, 0.0f};

TEST(OverlayAnimationViewsTest, IconsFlyAlongTheCurveAtEverySizeAndLandInThePool) {
  testing::EnsureApplication();
  for (OverlayIcon icon : {OverlayIcon::Coin, OverlayIcon::Ticket}) {
    Screen screen;
    SetLookTheme(screen.backdrop, Theme::White);
    for (const auto& size : ScreenSizes()) {
      const std::string name =
          std::string("overlay_animation_") + (icon == OverlayIcon::Coin ? "coins" : "tickets");
      SCOPED_TRACE(name + " " + std::string(size.name));
      Render(screen.backdrop, size);  // laid out at this size first
      screen.animator->SetImage(icon);
      screen.animator->Animate(kStart, kTarget);
      // Mid-flight: the first icons are on their way, the last has just faded in.
      screen.clock.Advance(engine::Seconds(0.2));
      const auto flying = screen.Flying();
      ASSERT_EQ(flying.size(), 4u);
      const double unit = UnitOf(screen.overlay);
      const QPointF start(screen.overlay->width() / 2.0 + kStart.x * unit,
                          screen.overlay->height() / 2.0 - kStart.y * unit);
      const QPointF target(screen.overlay->width() / 2.0 + kTarget.x * unit,
                           screen.overlay->height() / 2.0 - kTarget.y * unit);
      for (auto* widget : flying) {
        EXPECT_EQ(widget->Icon(), icon);
        EXPECT_GT(widget->Opacity(), 0.0);
        EXPECT_TRUE(screen.overlay->rect().contains(widget->geometry()));
      }
      // The first icon is well on its way: off the start and not yet at the balance.
      const QPointF first = QRectF(flying.front()->geometry()).center();
      EXPECT_GT(QLineF(first, start).length(), 40 * unit);
      EXPECT_GT(QLineF(first, target).length(), 40 * unit);
      const QImage shot = Render(screen.backdrop, size);
      EXPECT_FALSE(SaveScreenshot(shot, name, size.name).empty());
      // Landed: every icon back in the pool, hidden, on the target when it went.
      screen.clock.Advance(engine::Seconds(0.4));
      EXPECT_TRUE(screen.Flying().empty());
      EXPECT_EQ(screen.animator->Running(), 0u);
      for (auto* widget : flying) {
        EXPECT_EQ(widget->Opacity(), 0.0);
        EXPECT_NEAR(QRectF(widget->geometry()).center().x(), target.x(), 1.0);
        EXPECT_NEAR(QRectF(widget->geometry()).center().y(), target.y(), 1.0);
      }
    }
    // One sound per animation, and the pool made no icon beyond its first ten.
    EXPECT_EQ(screen.sounds->played.size(), ScreenSizes().size());
    EXPECT_EQ(screen.pool->PoolOfObjects().size(), 10u);
  }
}

TEST(OverlayAnimationViewsTest, AHandleOutlivesItsLayerHarmlessly) {
  testing::EnsureApplication();
  std::shared_ptr<IOverlayIconView> handle;
  {
    OverlayAnimationWidget layer;
    handle = layer.MakeIcon();
    handle->SetActive(true);
  }
  handle->SetPosition({1.0f, 2.0f, 0.0f});
  handle->SetOpacity(0.5);
  handle->SetActive(false);
  EXPECT_FALSE(handle->IsActive());
}

}  // namespace
}  // namespace kit::ui
