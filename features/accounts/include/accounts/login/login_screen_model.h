#pragma once
// The login screen's state, kept for the whole run (the scene is hidden, never unloaded, when
// the lobby opens). Frame loop only.

#include <tuple>

#include "accounts/views/login_screen_view.h"
#include "engine/reactive/reactive_property.h"

namespace accounts {

using views::LoginScreenState;

class IReactiveLoginScreenModel {
 public:
  virtual ~IReactiveLoginScreenModel() = default;
  virtual const engine::IReadOnlyReactiveProperty<LoginScreenState>& LoginScreenStateValue()
      const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsLogoAnimatingValue() const = 0;
};

class ILoginScreenModel {
 public:
  virtual ~ILoginScreenModel() = default;
  virtual LoginScreenState GetLoginScreenState() const = 0;
  virtual void SetLoginScreenState(LoginScreenState state) = 0;
  // The connection manager reported the connection lost and not yet restored.
  virtual bool LostConnection() const = 0;
  virtual void SetLostConnection(bool lost) = 0;
  // True during the first logo pause.
  virtual bool IsLogoAnimating() const = 0;
  virtual void SetIsLogoAnimating(bool animating) = 0;
  // The first logo pause has been played in this run.
  virtual bool LogoAnimated() const = 0;
  virtual void SetLogoAnimated(bool animated) = 0;
};

class LoginScreenModel final : public ILoginScreenModel, public IReactiveLoginScreenModel {
 public:
  using Interfaces = std::tuple<ILoginScreenModel, IReactiveLoginScreenModel>;

  LoginScreenState GetLoginScreenState() const override { return state_.Get(); }
  void SetLoginScreenState(LoginScreenState state) override { state_.Set(state); }
  bool LostConnection() const override { return lost_connection_; }
  void SetLostConnection(bool lost) override { lost_connection_ = lost; }
  bool IsLogoAnimating() const override { return logo_animating_.Get(); }
  void SetIsLogoAnimating(bool animating) override { logo_animating_.Set(animating); }
  bool LogoAnimated() const override { return logo_animated_; }
  void SetLogoAnimated(bool animated) override { logo_animated_ = animated; }

  const engine::IReadOnlyReactiveProperty<LoginScreenState>& LoginScreenStateValue()
      const override {
    return state_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsLogoAnimatingValue() const override {
    return logo_animating_;
  }

 private:
  engine::ReactiveProperty<LoginScreenState> state_{LoginScreenState::LogoAnimation};
  bool lost_connection_ = false;
  engine::ReactiveProperty<bool> logo_animating_{false};
  bool logo_animated_ = false;
};

}  // namespace accounts
