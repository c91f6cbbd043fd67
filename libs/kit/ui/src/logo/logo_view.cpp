#include "kit/ui/logo/logo_view.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

#include "kit/bones/default_bone_skins.h"
#include "kit/ui/bones/bone_painter.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"

namespace kit::ui {
namespace {

// Logo units: capitals 100 high on a baseline at y = 0, y up.
constexpr double kCap = 100;
constexpr double kGap = 6;
constexpr double kCrownRoom = 78;  // above the letters, for the crown and its hops
const QString kLetters = QStringLiteral("TESSORIA");
constexpr int kDominoPart = 6;  // the "I"

QFont LetterFont() {
  QFont font = LookFont(kCap * 1.38, true);  // DejaVu's capitals are about 0.73 of the size
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  return font;
}

double LetterWidth(int part) {
  if (part == kDominoPart) return kCap * 0.52;
  return QFontMetricsF(LetterFont()).horizontalAdvance(kLetters[part]) * 0.94;
}

logo::LogoLayout MakeLayout(double& total_width) {
  logo::LogoLayout layout;
  double x = 0;
  const int count = static_cast<int>(kLetters.size());
  for (int k = 0; k < count; ++k) {
    const double w = LetterWidth(k);
    const auto left = static_cast<float>(x);
    const auto fw = static_cast<float>(w);
    layout.sizes.push_back({fw, static_cast<float>(kCap)});
    const bool middle = k >= 1 && k <= count - 3;
    // Middle letters are placed by their bottom right once grown, head and tail by their
    // centre. Letters start bunched to the right; the head waits off to the left, the tail a
    // little short of its place.
    const float final_x = middle ? left + fw : left + fw / 2;
    layout.final_positions.push_back({final_x, middle ? 0.0f : 50.0f, 0});
    float start_x = left + fw / 2;
    if (k == 0) start_x -= 150;
    if (middle) start_x += 34 + 6.0f * k;
    if (k >= count - 2) start_x -= 22;
    layout.start_positions.push_back({start_x, 50.0f, 0});
    x += w + kGap;
  }
  total_width = x - kGap;
  // The middle letters tip a little, alternately, once they have landed.
  layout.final_rotations = {{0, 0, -3}, {0, 0, 2}, {0, 0, -2}, {0, 0, 3}};
  return layout;
}

void PaintCrown(QPainter& p, QPointF base, double width, bool dark) {
  const double h = width * 0.62;
  QPainterPath crown;
  const double l = base.x() - width / 2;
  const double r = base.x() + width / 2;
  const double y = base.y();
  crown.moveTo(l + width * 0.06, y);
  crown.lineTo(l, y - h * 0.78);
  crown.lineTo(l + width * 0.27, y - h * 0.42);
  crown.lineTo(base.x(), y - h);
  crown.lineTo(r - width * 0.27, y - h * 0.42);
  crown.lineTo(r, y - h * 0.78);
  crown.lineTo(r - width * 0.06, y);
  crown.closeSubpath();
  QLinearGradient gold(QPointF(0, y - h), QPointF(0, y));
  gold.setColorAt(0, QColor(0xff, 0xe8, 0x8a));
  gold.setColorAt(1, QColor(0xe8, 0x9a, 0x12));
  p.setPen(QPen(dark ? QColor(0x2a, 0x14, 0x00) : QColor(0x7a, 0x3e, 0x00), width * 0.05,
                Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(gold);
  p.drawPath(crown);
  // The band and its gems.
  p.setBrush(QColor(0xd1, 0x2f, 0x3a));
  p.setPen(Qt::NoPen);
  for (double at : {0.3, 0.5, 0.7}) {
    p.drawEllipse(QPointF(l + width * at, y - h * 0.2), width * 0.055, width * 0.055);
  }
  p.setBrush(QColor(0xff, 0xf4, 0xc8));
  for (const QPointF tip :
       {QPointF(l, y - h * 0.78), QPointF(base.x(), y - h), QPointF(r, y - h * 0.78)}) {
    p.drawEllipse(tip, width * 0.06, width * 0.06);
  }
}

}  // namespace

LogoView::LogoView(engine::TweenManager& tweens, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  animation_ = std::make_unique<logo::LogoAnimation>(
      tweens, MakeLayout(width_), logo::LogoAnimationSettings{}, [this] { update(); });
  crown_ = std::make_unique<logo::CrownAnimation>(tweens, logo::CrownAnimationSettings{},
                                                  [this] { update(); });
  animation_->OnLogoAnimationComplete = [this] { crown_->Play(); };
}

LogoView::~LogoView() = default;

void LogoView::StartLogoAnimation() {
  animation_->StartLogoAnimation();
}

void LogoView::ResetLogoAnimation() {
  // Completing the intro would run its end and hop the crown; the reset shows the start only.
  animation_->OnLogoAnimationComplete = nullptr;
  animation_->ResetLogoAnimation();
  animation_->OnLogoAnimationComplete = [this] { crown_->Play(); };
}

void LogoView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool dark = ThemeOf(this) == Theme::Black;
  // Fit the wordmark and the crown's room into the view, with a little margin.
  const double full_h = kCap + kCrownRoom + 16;
  const double scale = std::min(width() / (width_ + 40), height() / full_h);
  const double origin_x = (width() - width_ * scale) / 2;
  const double baseline = (height() + full_h * scale) / 2 - 10 * scale;
  auto to_screen = [&](double x, double y) {
    return QPointF(origin_x + x * scale, baseline - y * scale);
  };
  const QFont font = LetterFont();
  const QColor outline = dark ? QColor(0x2a, 0x14, 0x00) : QColor(0x6b, 0x33, 0x00);
  const auto skin = bones::DefaultBoneSkin(ThemeOf(this));
  const auto& parts = animation_->Parts();
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const auto& part = parts[k];
    if (part.local_scale.y <= 0.001f) continue;
    p.save();
    p.translate(to_screen(part.local_position.x, part.local_position.y));
    p.rotate(-part.local_rotation.z);
    p.scale(scale * part.local_scale.x, scale * part.local_scale.y);
    const QRectF box(-part.pivot.x * part.size.x, -(1 - part.pivot.y) * part.size.y, part.size.x,
                     part.size.y);
    if (static_cast<int>(k) == kDominoPart) {
      BonePaint paint;
      paint.shadow = true;
      PaintBone(p, box.adjusted(2, 0, -2, 0), *skin, 1, 1, paint);
    } else {
      QPainterPath glyph;
      glyph.addText(0, 0, font, kLetters[static_cast<int>(k)]);
      const QRectF bounds = glyph.boundingRect();
      glyph.translate(box.center().x() - bounds.center().x(), box.bottom());
      // A soft drop below, the gold body, a dark outline and a light upper catch.
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 0, dark ? 110 : 60));
      p.drawPath(glyph.translated(3, 5));
      QLinearGradient gold(QPointF(0, box.top()), QPointF(0, box.bottom()));
      gold.setColorAt(0, QColor(0xff, 0xec, 0x9c));
      gold.setColorAt(0.48, QColor(0xff, 0xc8, 0x3d));
      gold.setColorAt(1, QColor(0xe0, 0x80, 0x10));
      p.setPen(QPen(outline, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(gold);
      p.drawPath(glyph);
    }
    p.restore();
  }
  // The crown sits above the head letter and hops by the crown's y.
  const auto& head = parts.front();
  const QPointF crown_base =
      to_screen(head.local_position.x, kCap + 8 + static_cast<double>(crown_->CrownY()));
  PaintCrown(p, crown_base, 62 * scale, dark);
}

}  // namespace kit::ui
