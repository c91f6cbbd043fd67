/*
 * Shows what a chest holds as a card over a dimmed screen, and reports a press beside the card or
 * on the close button to the delegate as going back. Show copies the data, sizes the card to it
 * and repaints; the content widget reads that same copy by reference. The height is calculated
 * separately from the painting, so ContentHeight and the content's paintEvent must advance by the
 * same measures.
 */
#include "collections/ui/chest_info/chest_info_popup_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

#include "core/localization/localization_manager.h"
#include "inventory_units.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/look/reward_icons.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"

namespace collections::ui {
namespace {

constexpr double kWidth = 560;  // the card's content, in units
constexpr double kTitle = 56;
constexpr double kPicture = 120;
constexpr double kHeading = 40;
constexpr double kLine = 44;
constexpr double kGap = 12;

QString T(const char* term) {
  return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
}

// The kit's icon of a reward's kind (its type's number).
QString IconOf(int reward_type) {
  // The numbers must match the reward types in the view data; a type not listed here gets the
  // star, so a new one still shows an icon.
  switch (reward_type) {
    case 0:
      return ":/kit/icons/coin.svg";
    case 1:
      return ":/kit/icons/ticket.svg";
    case 3:
      return ":/kit/icons/chest.svg";
    case 5:
    case 16:
      return ":/kit/icons/pack.svg";
    case 7:
      return ":/kit/icons/trophy.svg";
    default:
      return ":/kit/icons/star.svg";
  }
}

// Mirrors the vertical steps of the painting, in units. Two rewards, some guaranteed items and no
// chances give 56 + 120 + 12 = 188, then 40 + 88 + 12 = 140 and 40 + 44 + 12 = 96, together 424. A
// change to one side needs the same change on the other.
double ContentHeight(const views::ChestInfoPopupViewData& d) {
  double h = kTitle + kPicture + kGap;
  const auto section = [&](std::size_t lines) {
    // An empty section adds neither heading nor gap, just as the painting skips it.
    if (lines > 0) h += kHeading + lines * kLine + kGap;
  };
  section(d.rewards.size());
  section(d.guaranteed.empty() ? 0 : 1);  // the guaranteed items share one line
  section(d.chances.size());
  return h;
}

}  // namespace

// The card's painted content.
class ChestInfoPopupWidget::Content final : public QWidget {
 public:
  explicit Content(const views::ChestInfoPopupViewData& data, QWidget* parent)
      : QWidget(parent), data_(data) {
    // Mouse events pass through to what lies beneath, so this widget takes no part in handling
    // presses.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    const double u = kit::ui::UnitOf(this);
    const double w = width();
    double y = 0;
    p.setPen(palette.text);
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Title, u));
    p.drawText(QRectF(0, y, w, kTitle * u), Qt::AlignCenter, QString::fromStdString(data_.title));
    y += kTitle * u;
    QSvgRenderer(kit::ui::RewardIconPath(data_.picture))
        .render(&p, QRectF(w / 2 - kPicture * u / 2, y, kPicture * u, kPicture * u));
    y += (kPicture + kGap) * u;
    // Besides drawing, this moves `y` below the heading and leaves the pen and font set for the
    // lines that follow, so it must run before them.
    const auto heading = [&](const QString& text) {
      p.setPen(palette.text_muted);
      p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Heading, u));
      p.drawText(QRectF(0, y, w, kHeading * u), Qt::AlignVCenter | Qt::AlignLeft, text);
      p.setPen(palette.outline);
      p.drawLine(QPointF(0, y + kHeading * u - 2 * u), QPointF(w, y + kHeading * u - 2 * u));
      y += kHeading * u;
      p.setPen(palette.text);
      p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
    };
    // Eight units less than the line, drawn 4 units down, so the icon is centred with 4 units
    // above and below.
    const double icon = (kLine - 8) * u;
    if (!data_.rewards.empty()) {
      heading(T("chest_info/rewards"));
      for (const auto& line : data_.rewards) {
        QSvgRenderer(IconOf(line.reward_type)).render(&p, QRectF(0, y + 4 * u, icon, icon));
        // Name and amount share one rectangle and are aligned to its opposite ends.
        const QRectF text(icon + kGap * u, y, w - icon - kGap * u, kLine * u);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(line.name));
        p.drawText(text, Qt::AlignVCenter | Qt::AlignRight, QString::fromStdString(line.amount));
        y += kLine * u;
      }
      y += kGap * u;
    }
    if (!data_.guaranteed.empty()) {
      heading(T("chest_info/guaranteed"));
      // The items run along a single line, each as wide as its amount needs. With a unit of 1 and
      // an amount 20 pixels wide, the next item starts 36 + 4 + 20 + 12 + 12 = 84 pixels further
      // on.
      double x = 0;
      for (const auto& item : data_.guaranteed) {
        QSvgRenderer(IconOf(item.reward_type)).render(&p, QRectF(x, y + 4 * u, icon, icon));
        x += icon + 4 * u;
        const QString amount = QString::fromStdString(item.amount);
        const double aw = p.fontMetrics().horizontalAdvance(amount) + kGap * u;
        p.drawText(QRectF(x, y, aw, kLine * u), Qt::AlignVCenter | Qt::AlignLeft, amount);
        x += aw + kGap * u;
      }
      y += (kLine + kGap) * u;
    }
    if (!data_.chances.empty()) {
      heading(T("chest_info/chances"));
      // Replaces the label font that the heading has just set, since the chance lines use the body
      // style.
      p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Body, u));
      for (const auto& line : data_.chances) {
        p.drawText(QRectF(0, y, w, kLine * u), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(line));
        y += kLine * u;
      }
    }
  }

 private:
  // Refers to the popup's own copy, so Show has to assign into that object for new data to be seen
  // here.
  const views::ChestInfoPopupViewData& data_;
};

ChestInfoPopupWidget::ChestInfoPopupWidget(QWidget* parent) : QWidget(parent) {
  card_ = new kit::ui::Card(this);
  content_ = new Content(data_, card_);
  close_ = new kit::ui::CloseButton(card_);
  close_->setObjectName(kChestInfoBackName);
  QObject::connect(close_, &QPushButton::clicked, this, [this] { Back(); });
}

void ChestInfoPopupWidget::Show(const views::ChestInfoPopupViewData& data) {
  // The copy comes first because Layout measures it. The explicit update is needed too: when the
  // new data gives the same size, the geometry doesn't change and Qt would not repaint for it.
  data_ = data;
  Layout();
  content_->update();
}

void ChestInfoPopupWidget::Back() {
  if (delegate_ != nullptr) delegate_->OnBackPressed();
}

void ChestInfoPopupWidget::mousePressEvent(QMouseEvent* event) {
  // A tap on the card itself does nothing; beside it, it goes back.
  if (!card_->geometry().contains(event->pos())) Back();
}

void ChestInfoPopupWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void ChestInfoPopupWidget::Layout() {
  const double u = kit::ui::UnitOf(this);
  const QMargins m = card_->ContentMargins();
  const int w = static_cast<int>(kWidth * u) + m.left() + m.right();
  // The cap keeps 40 units of the popup's height free, 20 above and 20 below the centred card.
  const int h = std::min(height() - U(this, 40),
                         static_cast<int>(ContentHeight(data_) * u) + m.top() + m.bottom());
  card_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
  content_->setGeometry(m.left(), m.top(), w - m.left() - m.right(), h - m.top() - m.bottom());
  // The corner is taken from the card's geometry, so this follows setGeometry; raising keeps the
  // button above the content.
  kit::ui::PlaceOnCardCorner(*close_, *card_);
  close_->raise();
}

void ChestInfoPopupWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Black at an alpha of 150 out of 255 covers about 59% of what is behind.
  p.fillRect(rect(), QColor(0, 0, 0, 150));
}

}  // namespace collections::ui
