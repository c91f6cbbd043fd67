/*
 * Renders a widget tree into a paint device that drops the shapes and pictures and keeps only
 * text, then adds the texts that the visible widgets hold. The device passes painting to its
 * engine, which notes where each text item starts and ends and joins neighbours into lines.
 * ShownTexts drives it in a fixed order: switch enabled effects off, render, switch them on again,
 * read the recorded runs, then walk the widgets. Painted texts therefore come first, in paint
 * order, and a held text is added only when no equal one is there yet.
 */
#include "kit/ui/testing/painted_texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGraphicsEffect>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointer>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTransform>
#include <algorithm>
#include <climits>

namespace kit::ui::testing {
namespace {

// A text drawn, where it starts and ends on the device (for joining the runs of one line).
struct Run {
  QString text;
  QPointF start;
  // Only x is kept: a run is joined on its own baseline, so start.y() serves for both ends.
  qreal end = 0;
};

// A paint engine that draws nothing and keeps the texts drawn. Qt paints a line of mixed
// scripts ("Google Play Игры") as one item per script, so runs that continue the previous one
// on its baseline are joined into one text.
class TextRecorder final : public QPaintEngine {
 public:
  // Claiming all features makes the painter hand its calls over as they are instead of emulating
  // some by other means, which could lose the text.
  TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice*) override {
    // A painter starts untransformed. The runs are not cleared here, so texts of several painters
    // on one device add up.
    transform_ = QTransform();
    return true;
  }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    // Text positions arrive in the painter's own coordinates; without the transform, texts of
    // different widgets would seem to share places and could be joined wrongly.
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  // Text drawn as a path, or already inside a pixmap or image, leaves no run.
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawEllipse(const QRect&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawPoints(const QPoint*, int) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QPointF start = transform_.map(p);
    const qreal end = transform_.map(p + QPointF(item.width(), 0)).x();
    if (!runs_.empty()) {
      Run& last = runs_.back();
      // Only the latest run is compared, so the pieces of a line must be painted one after
      // another, left to right. A run ending at x 60 takes in one starting at 60.4 on its
      // baseline; one starting at 62 becomes a new text.
      if (std::abs(last.start.y() - start.y()) < 0.5 && std::abs(last.end - start.x()) < 1.0) {
        last.text += item.text();
        // Moving the end lets a third piece join; the start stays that of the first.
        last.end = end;
        return;
      }
    }
    runs_.push_back({item.text(), start, end});
  }
  Type type() const override { return QPaintEngine::User; }

  const std::vector<Run>& Runs() const { return runs_; }

 private:
  QTransform transform_;
  std::vector<Run> runs_;
};

// Stands in for the widget's surface with the same size and dots per inch, so that fonts are
// measured alike. It owns the engine, so the runs last as long as the device.
class TextDevice final : public QPaintDevice {
 public:
  TextDevice(QSize size, int dpi_x, int dpi_y) : size_(size), dpi_x_(dpi_x), dpi_y_(dpi_y) {}
  ~TextDevice() override = default;
  QPaintEngine* paintEngine() const override { return &engine_; }
  const TextRecorder& Recorder() const { return engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmWidthMM:
        // Pixels times 25.4 over dpi in whole numbers, multiplied first to keep precision: 1280
        // pixels at 96 dpi give 325120 / 960 = 338 mm. The dpi must not be zero.
        return size_.width() * 254 / (dpi_x_ * 10);
      case PdmHeightMM:
        return size_.height() * 254 / (dpi_y_ * 10);
      case PdmNumColors:
        return INT_MAX;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmPhysicalDpiX:
        return dpi_x_;
      case PdmDpiY:
      case PdmPhysicalDpiY:
        return dpi_y_;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // Qt divides this metric by the same scale to get a fractional ratio, so the scale itself
        // means 1.0.
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  QSize size_;
  int dpi_x_;
  int dpi_y_;
  // Mutable because paintEngine() is const while painting changes the recorder.
  mutable TextRecorder engine_;
};

QString PlainText(const QLabel& label) {
  // Markup is stripped only where the label would interpret it: "<b>Play</b>" reads as "Play"
  // under AutoText but stays as written under PlainText.
  const bool rich = label.textFormat() == Qt::RichText ||
                    (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
  return rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
}

// The texts the visible widgets hold, whether or not they paint them.
void AddHeldTexts(QWidget& root, std::vector<QString>& texts) {
  // findChildren() searches all levels but leaves out the root itself.
  std::vector<QWidget*> widgets{&root};
  for (QWidget* child : root.findChildren<QWidget*>()) widgets.push_back(child);
  for (QWidget* widget : widgets) {
    // False also for a child of a hidden parent and for a tree never shown, so the widget must be
    // on show for its held texts to count.
    if (!widget->isVisible()) continue;
    if (auto* label = qobject_cast<QLabel*>(widget)) texts.push_back(PlainText(*label));
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts.push_back(button->text());
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
      texts.push_back(field->text());
      // Added even when typed text covers it.
      texts.push_back(field->placeholderText());
    }
    if (auto* box = qobject_cast<QComboBox*>(widget)) texts.push_back(box->currentText());
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) texts.push_back(tabs->tabText(i));
    }
    if (auto* view = qobject_cast<QGraphicsView*>(widget); view && view->scene()) {
      // Takes in items scrolled out of view. They are not widgets, so findChildren() misses them,
      // and simple text items are no QObjects, hence dynamic_cast.
      for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible()) continue;
        if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
          texts.push_back(simple->text());
        } else if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) {
          texts.push_back(text->toPlainText());
        }
      }
    }
  }
}

}  // namespace

std::vector<QString> ShownTexts(QWidget& widget) {
  // Guarded pointers: an effect deleted while rendering turns null and is skipped below.
  std::vector<QPointer<QGraphicsEffect>> faded;
  std::vector<QWidget*> widgets{&widget};
  for (QWidget* child : widget.findChildren<QWidget*>()) widgets.push_back(child);
  for (QWidget* each : widgets) {
    // Effects already disabled are left out, so they stay disabled afterwards.
    if (QGraphicsEffect* effect = each->graphicsEffect(); effect && effect->isEnabled()) {
      effect->setEnabled(false);
      faded.emplace_back(effect);
    }
  }
  TextDevice device(widget.size(), widget.logicalDpiX(), widget.logicalDpiY());
  widget.render(&device);
  for (const QPointer<QGraphicsEffect>& effect : faded) {
    if (effect) effect->setEnabled(true);
  }

  std::vector<QString> texts;
  for (const Run& run : device.Recorder().Runs()) texts.push_back(run.text);
  AddHeldTexts(widget, texts);
  std::vector<QString> shown;
  for (QString& text : texts) {
    // Trimmed before the search, so " Play " and "Play" count as one; blank texts drop out.
    text = text.trimmed();
    if (!text.isEmpty() && std::find(shown.begin(), shown.end(), text) == shown.end()) {
      shown.push_back(std::move(text));
    }
  }
  return shown;
}

}  // namespace kit::ui::testing
