/*
 * Shows a blur backdrop with two buttons that switch it on and off. The unblur button appears when
 * the Show callback runs and hides as soon as it is pressed.
 */
#include "kit/ui/blur/blurred_background_demo.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace kit::ui {

BlurredBackgroundDemo::BlurredBackgroundDemo(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent) {
  // Created before the buttons, so as an earlier sibling it is stacked beneath them.
  blur_ = new BlurredBackgroundWidget(tweens, this);
  blur_->SetActive(true);
  blur_button_ = new QPushButton("Blur", this);
  blur_button_->setObjectName("Blur");
  unblur_button_ = new QPushButton("Unblur", this);
  unblur_button_->setObjectName("Unblur");
  unblur_button_->hide();
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(blur_button_);
  row->addWidget(unblur_button_);
  row->addStretch();
  auto* column = new QVBoxLayout(this);
  column->addStretch();
  column->addLayout(row);
  column->addSpacing(24);
  QObject::connect(blur_button_, &QPushButton::clicked, this, [this] { Blur(); });
  QObject::connect(unblur_button_, &QPushButton::clicked, this, [this] { Unblur(); });
}

void BlurredBackgroundDemo::Blur() {
  // The callback may run after the button is destroyed; the QPointer is then null and the call is
  // skipped.
  QPointer<QPushButton> button = unblur_button_;
  blur_->Background().Show([button] {
    if (button) button->show();
  });
}

void BlurredBackgroundDemo::Unblur() {
  unblur_button_->hide();
  blur_->Background().Hide({});
}

}  // namespace kit::ui
