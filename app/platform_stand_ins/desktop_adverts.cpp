/*
 * Simulates advert networks and a consent form with overlay widgets, steered by a shared settings
 * object. Load marks a unit ready; Show spends that and puts an AdvertScreen over the host window,
 * whose buttons call back into the network, which passes events to its subscribers. The consent
 * form takes its answer from the settings or from a ConsentDialog and stores it in the
 * preferences, where CanRequestAds reads it. RequestInfoUpdate has to run before the dialog step
 * for a preset answer to suppress the question. Overlays are children of the window, so the
 * QPointers turn null if it is destroyed first.
 */
#include "platform_stand_ins/desktop_adverts.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <charconv>

#include "core/localization/localization_manager.h"
#include "engine/log.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"

namespace app::stand_ins {
namespace {

QString Term(const char* key) {
  return QString::fromStdString(core::LocalizationManager::GetTranslation(key));
}

// Accepts only a whole, non-negative decimal number. from_chars stops at the first character it
// cannot use, so "5s" is caught by the end check, and it does read "-3", which the last test turns
// away. A number too large for int gives an error code.
bool ReadCount(std::string_view text, int* value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size() && *value >= 0;
}

// Scales design units to whole pixels, rounding to nearest for the non-negative sizes used here:
// 70 units at 1.25 give 87.5, plus 0.5, cut to 88.
int Px(double units, double unit) {
  return static_cast<int>(units * unit + 0.5);
}

// Keeps a full-window overlay covering its parent when the window is resized.
class FollowParentSize final : public QObject {
 public:
  // Made a child of the overlay, so it is deleted along with it and Qt then drops the event
  // filter. An overlay without a parent is left at its own size.
  explicit FollowParentSize(QWidget& overlay) : QObject(&overlay), overlay_(overlay) {
    if (QWidget* parent = overlay.parentWidget()) {
      parent->installEventFilter(this);
      overlay.setGeometry(parent->rect());
    }
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == overlay_.parentWidget() && event->type() == QEvent::Resize) {
      overlay_.setGeometry(overlay_.parentWidget()->rect());
    }
    // False lets the parent go on to handle its own resize.
    return false;
  }

 private:
  QWidget& overlay_;
};

}  // namespace

// Takes one item per round: "fill=0,countdown=3" yields "fill=0" and leaves "countdown=3". Empty
// text gives the defaults, a trailing comma is accepted, and a repeated key takes its last value.
// One bad item, including an empty one between two commas, rejects the whole text.
std::optional<DesktopAdvertSettings> ParseDesktopAdvertSettings(std::string_view text) {
  DesktopAdvertSettings settings;
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    const auto equals = item.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = item.substr(0, equals);
    const std::string_view value = item.substr(equals + 1);
    if (key == "fill" && (value == "0" || value == "1")) {
      settings.fill = value == "1";
    } else if (key == "load-failures") {
      if (!ReadCount(value, &settings.load_failures)) return std::nullopt;
    } else if (key == "display-failures") {
      if (!ReadCount(value, &settings.display_failures)) return std::nullopt;
    } else if (key == "countdown") {
      if (!ReadCount(value, &settings.countdown_seconds)) return std::nullopt;
    } else if (key == "consent" && (value == "ask" || value == "allow" || value == "decline")) {
      settings.consent = std::string(value);
    } else {
      return std::nullopt;
    }
  }
  return settings;
}

QWidget* AdvertHostWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  QWidget* window = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // Windows with a parent, such as dialogs, are passed over. The result is null when no window
    // is visible, which both callers check for.
    if (top->isVisible() && top->parentWidget() == nullptr) window = top;
  }
  return window;
}

// --- The advert -----------------------------------------------------------------------------

AdvertScreen::AdvertScreen(const std::string& network, bool rewarded, int countdown_seconds,
                           Actions actions, QWidget* parent)
    : QWidget(parent), rewarded_(rewarded), seconds_left_(countdown_seconds) {
  using kit::ui::ButtonKind;
  using kit::ui::TextStyle;
  title_ = new kit::ui::TextLabel(
      Term("adverts/stand_in_title") + " · " + QString::fromStdString(network), TextStyle::Title,
      this);
  title_->SetAlignment(Qt::AlignCenter);
  title_->SetRole(kit::ui::TextRole::OnColour);
  countdown_ = new kit::ui::TextLabel({}, TextStyle::Display, this);
  countdown_->SetAlignment(Qt::AlignCenter);
  countdown_->SetRole(kit::ui::TextRole::OnColour);
  status_ = new kit::ui::TextLabel({}, TextStyle::Body, this);
  status_->SetAlignment(Qt::AlignCenter);
  status_->SetRole(kit::ui::TextRole::OnColour);
  earn_ = new kit::ui::GameButton(ButtonKind::Green, Term("adverts/earn_reward"), this);
  earn_->setObjectName("advert_earn_reward");
  // An interstitial keeps the button as a hidden child, so EarnButton() is valid for both kinds of
  // advert.
  earn_->setVisible(rewarded);
  fail_ = new kit::ui::GameButton(ButtonKind::Red, Term("adverts/fail"), this);
  fail_->setObjectName("advert_fail");
  auto* close = new kit::ui::CloseButton(this);
  close->setObjectName("advert_close");
  close_ = close;
  connect(earn_, &QPushButton::clicked, this, [this, earn = actions.earn_reward] {
    // Marking the reward before calling out means that a repeated click cannot earn it twice, even
    // if the callback runs events.
    if (earned_) return;
    ShowRewardEarned();
    if (earn) earn();
  });
  connect(fail_, &QPushButton::clicked, this, [fail = actions.fail] {
    if (fail) fail();
  });
  connect(close, &QPushButton::clicked, this, [close_action = actions.close] {
    if (close_action) close_action();
  });
  UpdateTexts();
  // Comes last because setting the geometry can lead to resizeEvent, which places the children
  // created above.
  new FollowParentSize(*this);
}

void AdvertScreen::Tick() {
  // Stops at zero, as the timer keeps ticking for as long as the screen exists.
  if (seconds_left_ > 0) --seconds_left_;
  UpdateTexts();
}

void AdvertScreen::ShowRewardEarned() {
  earned_ = true;
  earn_->setEnabled(false);
  UpdateTexts();
}

void AdvertScreen::UpdateTexts() {
  countdown_->SetText(seconds_left_ > 0 ? QString::number(seconds_left_) : QString());
  // Earning hides the countdown even with seconds left, for example when the button is pressed at
  // 3 of 5.
  countdown_->setVisible(seconds_left_ > 0 && !earned_);
  if (earned_) {
    status_->SetText(Term("adverts/reward_earned"));
  } else if (!rewarded_) {
    status_->SetText(Term("adverts/interstitial_note"));
  } else {
    status_->SetText(seconds_left_ > 0 ? Term("adverts/reward_in") : Term("adverts/reward_ready"));
  }
}

void AdvertScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& palette = kit::ui::PaletteOf(this);
  QLinearGradient fill(0, 0, 0, height());
  // Qt divides a colour's brightness by the factor over 100, so the top is 2.5 times darker than
  // the accent and the bottom 3 times darker than the fill.
  fill.setColorAt(0, palette.accent.darker(250));
  fill.setColorAt(1, palette.fill.darker(300));
  painter.fillRect(rect(), fill);
}

void AdvertScreen::resizeEvent(QResizeEvent*) {
  const double unit = kit::ui::UnitOf(this);
  const int margin = Px(kit::ui::kSpaceXl, unit);
  const int touch = Px(kit::ui::kTouchMin, unit);
  const int w = width();
  const int h = height();
  close_->setGeometry(w - margin - touch, margin, touch, touch);
  // Leaves the close button's width free on both sides, not just the right, so that the title
  // stays centred in the window.
  const int text_width = w - 2 * (margin + touch);
  title_->setGeometry(margin + touch, margin, text_width, touch);
  // At unit 1 and height 800 the countdown spans 310 to 380 and the status 390 to 430, so the two
  // labels keep a gap of 10.
  countdown_->setGeometry(margin, h / 2 - Px(90, unit), w - 2 * margin, Px(70, unit));
  status_->setGeometry(margin, h / 2 - Px(10, unit), w - 2 * margin, Px(40, unit));
  // The second limit lets two buttons and three margins fit a narrow window. At unit 1, width 500
  // and margin 20 it gives (500 - 60) / 2 = 220: "Earn" spans 20 to 240 and "Fail" 260 to 480.
  const int button_width = std::min(Px(260, unit), (w - 3 * margin) / 2);
  const int buttons_y = h - margin - touch - Px(kit::ui::kSpaceXl, unit);
  if (rewarded_) {
    earn_->setGeometry(w / 2 - margin / 2 - button_width, buttons_y, button_width, touch);
    fail_->setGeometry(w / 2 + margin / 2, buttons_y, button_width, touch);
  } else {
    fail_->setGeometry((w - button_width) / 2, buttons_y, button_width, touch);
  }
}

// --- The network ----------------------------------------------------------------------------

DesktopAdNetwork::DesktopAdNetwork(std::string name,
                                   std::shared_ptr<DesktopAdvertSettings> settings,
                                   std::function<void(const std::string&)> reward_call)
    : name_(std::move(name)),
      settings_(std::move(settings)),
      reward_call_(std::move(reward_call)) {}

DesktopAdNetwork::~DesktopAdNetwork() {
  // Deferred deletion also covers a network destroyed while one of the screen's own signals is
  // being handled.
  if (screen_) screen_->deleteLater();
}

void DesktopAdNetwork::Report(store::AdNetworkEventKind kind, store::AdFormat format,
                              const std::string& unit) {
  const store::AdNetworkEvent event{kind, format, unit, {}};
  // A handler may subscribe or dispose: walk a copy.
  const auto handlers = handlers_;
  for (const auto& handler : handlers) {
    // The copy shares the function objects with handlers_, so a handler disposed of earlier in
    // this walk is already empty here and is skipped. One subscribed during the walk gets its
    // first event next time.
    if (*handler) (*handler)(event);
  }
}

void DesktopAdNetwork::Initialize(const std::string&) {
  // Built here rather than through Report, which leaves the event's last field empty.
  store::AdNetworkEvent event{store::AdNetworkEventKind::Initialized,
                              store::AdFormat::Rewarded,
                              {},
                              {{name_ + "-desktop", true}}};
  const auto handlers = handlers_;
  for (const auto& handler : handlers) {
    if (*handler) (*handler)(event);
  }
}

void DesktopAdNetwork::Load(store::AdFormat format, const std::string& unit) {
  // Counted failures come before the fill setting: with load-failures=2 and fill=1, two loads fail
  // and the third succeeds. The counter sits in the shared settings, so networks holding the same
  // object use it up together. A failed load leaves an earlier ready mark in place.
  if (settings_->load_failures > 0) {
    --settings_->load_failures;
    Report(store::AdNetworkEventKind::LoadFailed, format, unit);
    return;
  }
  if (!settings_->fill) {
    Report(store::AdNetworkEventKind::LoadFailed, format, unit);
    return;
  }
  // Set before the report, so a handler that calls Show on Loaded finds the unit ready.
  ready_[unit] = true;
  Report(store::AdNetworkEventKind::Loaded, format, unit);
}

bool DesktopAdNetwork::IsReady(store::AdFormat, const std::string& unit) {
  // Readiness is kept by unit alone; the format plays no part, and a unit never loaded counts as
  // not ready.
  const auto found = ready_.find(unit);
  return found != ready_.end() && found->second;
}

void DesktopAdNetwork::Destroy(store::AdFormat, const std::string& unit) {
  // Withdraws the loaded advert only; a screen already showing stays until one of its buttons ends
  // it.
  ready_[unit] = false;
}

void DesktopAdNetwork::Show(store::AdFormat format, const std::string& unit) {
  if (!IsReady(format, unit) || screen_ || settings_->display_failures > 0) {
    // A refused show uses up one counted failure whatever the reason for refusal. The ready mark
    // is kept, so with display-failures=1 a loaded unit fails once and can then be shown without
    // another load.
    if (settings_->display_failures > 0) --settings_->display_failures;
    Report(store::AdNetworkEventKind::DisplayFailed, format, unit);
    return;
  }
  QWidget* window = AdvertHostWindow();
  if (window == nullptr) {
    Report(store::AdNetworkEventKind::DisplayFailed, format, unit);
    return;
  }
  // An advert is spent by showing it; the next show of this unit needs a new Load.
  ready_[unit] = false;
  const bool rewarded = format == store::AdFormat::Rewarded;
  AdvertScreen::Actions actions;
  // Earning leaves the screen open, so a completed view reports Displayed, Rewarded and then
  // Hidden on close. The user id is read at the click, not when the advert was shown.
  actions.earn_reward = [this, format, unit] {
    engine::Log::Channel(engine::log_channels::kApp).Info("Stand-in advert: reward earned");
    if (reward_call_) reward_call_(user_id_);
    Report(store::AdNetworkEventKind::Rewarded, format, unit);
  };
  actions.fail = [this, format, unit] {
    EndShow(store::AdNetworkEventKind::DisplayFailed, format, unit);
  };
  actions.close = [this, format, unit] {
    EndShow(store::AdNetworkEventKind::Hidden, format, unit);
  };
  screen_ =
      new AdvertScreen(name_, rewarded, settings_->countdown_seconds, std::move(actions), window);
  // Parented to the screen, so the ticking ends when the screen is deleted.
  auto* timer = new QTimer(screen_);
  QObject::connect(timer, &QTimer::timeout, screen_, [screen = screen_] { screen->Tick(); });
  timer->start(1000);
  screen_->show();
  screen_->raise();
  Report(store::AdNetworkEventKind::Displayed, format, unit);
}

void DesktopAdNetwork::EndShow(store::AdNetworkEventKind kind, store::AdFormat format,
                               const std::string& unit) {
  if (screen_) {
    screen_->hide();
    // This runs inside a click on the screen's own button, and `unit` refers to a string held by
    // that button's callback. Deleting at once would destroy both while they are in use.
    screen_->deleteLater();
    // Cleared before the report, so a handler may show the next advert straight away without being
    // refused for this one.
    screen_ = nullptr;
  }
  Report(kind, format, unit);
}

engine::Disposable DesktopAdNetwork::Subscribe(
    std::function<void(const store::AdNetworkEvent&)> handler) {
  auto shared =
      std::make_shared<std::function<void(const store::AdNetworkEvent&)>>(std::move(handler));
  handlers_.push_back(shared);
  // Disposal empties the function but keeps its slot in handlers_, so a walk in progress is not
  // disturbed. The weak pointer makes disposal harmless after the network is gone.
  return engine::Disposable([weak = std::weak_ptr(shared)] {
    if (auto handler = weak.lock()) *handler = nullptr;
  });
}

// --- The consent dialog ---------------------------------------------------------------------

ConsentDialog::ConsentDialog(std::function<void(bool)> answer, QWidget* parent)
    : QWidget(parent), answer_(std::move(answer)) {
  using kit::ui::ButtonKind;
  using kit::ui::TextStyle;
  card_ = new kit::ui::Card(this);
  title_ = new kit::ui::TextLabel(Term("adverts/consent_title"), TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  text_ = new kit::ui::TextLabel(Term("adverts/consent_text"), TextStyle::Body, card_);
  text_->SetWordWrap(true);
  text_->SetAlignment(Qt::AlignCenter);
  allow_ = new kit::ui::GameButton(ButtonKind::Green, Term("adverts/consent_allow"), card_);
  allow_->setObjectName("consent_allow");
  decline_ = new kit::ui::GameButton(ButtonKind::White, Term("adverts/consent_decline"), card_);
  decline_->setObjectName("consent_decline");
  connect(allow_, &QPushButton::clicked, this, [this] { Answer(true); });
  connect(decline_, &QPushButton::clicked, this, [this] { Answer(false); });
  new FollowParentSize(*this);
}

void ConsentDialog::Answer(bool allow) {
  hide();
  deleteLater();
  // Taking the callback out first means that it runs at most once, even if a second click arrives
  // before the deferred deletion.
  if (auto answer = std::exchange(answer_, {})) answer(allow);
}

void ConsentDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor dim = kit::ui::PaletteOf(this).shadow;
  // An alpha of 150 out of 255 covers about 59 percent, so the window stays visible behind the
  // card.
  dim.setAlpha(150);
  painter.fillRect(rect(), dim);
}

void ConsentDialog::resizeEvent(QResizeEvent*) {
  const double unit = kit::ui::UnitOf(this);
  const int card_width = std::min(width() - Px(2 * kit::ui::kSpaceXl, unit), Px(720, unit));
  const QMargins margins = card_->ContentMargins();
  const int inner = card_width - margins.left() - margins.right();
  const int title_height = Px(48, unit);
  // The wrapped text's height depends on the inner width, so the widths have to be settled before
  // the card's height can be added up.
  const int text_height = text_->heightForWidth(inner);
  const int touch = Px(kit::ui::kTouchMin, unit);
  const int gap = Px(kit::ui::kSpaceL, unit);
  const int card_height =
      margins.top() + title_height + gap + text_height + gap * 2 + touch + margins.bottom();
  card_->setGeometry((width() - card_width) / 2, (height() - card_height) / 2, card_width,
                     card_height);
  // Positions are relative to the card, and the steps repeat the terms of card_height, so a change
  // to a gap belongs in both places.
  int y = margins.top();
  title_->setGeometry(margins.left(), y, inner, title_height);
  y += title_height + gap;
  text_->setGeometry(margins.left(), y, inner, text_height);
  y += text_height + gap * 2;
  // The two buttons and one gap fill the inner width: with inner 660, gap 20 and a left margin of
  // 30, "Decline" spans 30 to 350 and "Allow" 370 to 690.
  const int button_width = (inner - gap) / 2;
  decline_->setGeometry(margins.left(), y, button_width, touch);
  allow_->setGeometry(margins.left() + button_width + gap, y, button_width, touch);
}

// --- The consent form -----------------------------------------------------------------------

DesktopConsentForm::DesktopConsentForm(std::shared_ptr<engine::Preferences> preferences,
                                       std::shared_ptr<DesktopAdvertSettings> settings)
    : preferences_(std::move(preferences)), settings_(std::move(settings)) {}

DesktopConsentForm::~DesktopConsentForm() {
  if (dialog_) dialog_->deleteLater();
}

void DesktopConsentForm::RequestInfoUpdate(bool, Done done) {
  // A preset answer overwrites the stored one, while "ask" leaves an earlier answer standing, so
  // the user is not asked again.
  if (settings_->consent != "ask") {
    preferences_->SetString(kAdvertConsentKey, settings_->consent);
  }
  done(std::nullopt);
}

void DesktopConsentForm::LoadAndShowConsentFormIfRequired(Done done) {
  const std::string stored = preferences_->GetString(kAdvertConsentKey);
  QWidget* window = AdvertHostWindow();
  // Without a window nothing is stored, so the question stays open for a later call. A call made
  // while a dialog is up completes at once, without waiting for its answer.
  if (stored == "allow" || stored == "decline" || window == nullptr || dialog_) {
    done(std::nullopt);
    return;
  }
  dialog_ = new ConsentDialog(
      [preferences = preferences_, done = std::move(done)](bool allow) {
        preferences->SetString(kAdvertConsentKey, allow ? "allow" : "decline");
        done(std::nullopt);
      },
      window);
  dialog_->show();
  dialog_->raise();
}

bool DesktopConsentForm::CanRequestAds() {
  // No stored answer counts as a refusal.
  return preferences_->GetString(kAdvertConsentKey) == "allow";
}

}  // namespace app::stand_ins
