#pragma once
// The desktop's advert networks and consent form. Main thread (the frame loop's thread).
//
// DesktopAdNetwork stands in for each network's SDK: it fills loads as its settings say and
// shows its advert as a full-window screen with a countdown, "Earn reward", "Fail" and a close
// button. A reward earned makes the network's own reward call (the real networks tell the
// maker's server; ours tells the stand-in) when the network is one that reports rewards itself.
//
// DesktopConsentForm asks once, through a dialog in the kit's look, whether adverts may be
// shown, and keeps the answer in the preferences.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/preferences.h"
#include "store/adverts/ad_network.h"
#include "store/adverts/ump_manager.h"

namespace kit::ui {
class Card;
class GameButton;
class TextLabel;
}  // namespace kit::ui

namespace app::stand_ins {

// What the desktop networks do; shared by the three networks, and changed by tests at any time.
struct DesktopAdvertSettings {
  bool fill = true;           // a load finds an advert
  int load_failures = 0;      // this many loads fail first
  int display_failures = 0;   // this many shows fail first
  int countdown_seconds = 5;  // the advert's countdown
  // The consent the form gives without asking: "ask" (the dialog), "allow" or "decline".
  std::string consent = "ask";
};

// "--adverts" text: comma-separated "fill=0|1", "load-failures=N", "display-failures=N",
// "countdown=N", "consent=ask|allow|decline". Nothing for anything else.
std::optional<DesktopAdvertSettings> ParseDesktopAdvertSettings(std::string_view text);

// The window the stand-in screens cover: the active window, else the last visible one.
QWidget* AdvertHostWindow();

// The advert on screen, over the whole window. Buttons report through the callbacks.
class AdvertScreen final : public QWidget {
 public:
  struct Actions {
    std::function<void()> earn_reward;
    std::function<void()> fail;
    std::function<void()> close;
  };
  AdvertScreen(const std::string& network, bool rewarded, int countdown_seconds, Actions actions,
               QWidget* parent);
  // One second less on the countdown (a timer drives it in the running client).
  void Tick();
  // Marks the reward as earned (after "Earn reward").
  void ShowRewardEarned();
  int SecondsLeft() const { return seconds_left_; }
  kit::ui::GameButton* EarnButton() const { return earn_; }
  kit::ui::GameButton* FailButton() const { return fail_; }
  QWidget* CloseButton() const { return close_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateTexts();

  bool rewarded_;
  int seconds_left_;
  bool earned_ = false;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* countdown_;
  kit::ui::TextLabel* status_;
  kit::ui::GameButton* earn_;
  kit::ui::GameButton* fail_;
  QWidget* close_;
};

class DesktopAdNetwork final : public store::IAdNetwork {
 public:
  // `reward_call`: the network's own reward call with the user id the client set; null for a
  // network that leaves the reward to the client.
  DesktopAdNetwork(std::string name, std::shared_ptr<DesktopAdvertSettings> settings,
                   std::function<void(const std::string& user_id)> reward_call);
  ~DesktopAdNetwork() override;

  void Initialize(const std::string& sdk_key) override;
  void SetUserId(const std::string& user_id) override { user_id_ = user_id; }
  void Load(store::AdFormat format, const std::string& unit) override;
  bool IsReady(store::AdFormat format, const std::string& unit) override;
  void Show(store::AdFormat format, const std::string& unit) override;
  void Destroy(store::AdFormat format, const std::string& unit) override;
  engine::Disposable Subscribe(std::function<void(const store::AdNetworkEvent&)> handler) override;

  // The advert on screen, if any.
  AdvertScreen* Screen() const { return screen_.data(); }

 private:
  void Report(store::AdNetworkEventKind kind, store::AdFormat format, const std::string& unit);
  void EndShow(store::AdNetworkEventKind kind, store::AdFormat format, const std::string& unit);

  std::string name_;
  std::shared_ptr<DesktopAdvertSettings> settings_;
  std::function<void(const std::string&)> reward_call_;
  std::string user_id_;
  std::map<std::string, bool> ready_;  // by unit
  std::vector<std::shared_ptr<std::function<void(const store::AdNetworkEvent&)>>> handlers_;
  QPointer<AdvertScreen> screen_;
};

// The consent dialog: a card over the dimmed window with the question, "Allow" and "Decline".
class ConsentDialog final : public QWidget {
 public:
  ConsentDialog(std::function<void(bool allow)> answer, QWidget* parent);
  kit::ui::GameButton* AllowButton() const { return allow_; }
  kit::ui::GameButton* DeclineButton() const { return decline_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Answer(bool allow);

  std::function<void(bool)> answer_;
  kit::ui::Card* card_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* text_;
  kit::ui::GameButton* allow_;
  kit::ui::GameButton* decline_;
};

inline constexpr const char* kAdvertConsentKey = "DesktopAdvertConsent";

class DesktopConsentForm final : public store::IConsentForm {
 public:
  DesktopConsentForm(std::shared_ptr<engine::Preferences> preferences,
                     std::shared_ptr<DesktopAdvertSettings> settings);
  ~DesktopConsentForm() override;

  void RequestInfoUpdate(bool tag_for_under_age_of_consent, Done done) override;
  void LoadAndShowConsentFormIfRequired(Done done) override;
  bool CanRequestAds() override;

  ConsentDialog* Dialog() const { return dialog_.data(); }

 private:
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<DesktopAdvertSettings> settings_;
  QPointer<ConsentDialog> dialog_;
};

}  // namespace app::stand_ins
