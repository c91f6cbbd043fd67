/*
 * Keeps one request's content in a single object with two faces: writers go through
 * ISystemMessage, while subscribers get the very same stored properties, read-only, through
 * IReactiveSystemMessage. A write to one value is published by itself and changes no other value.
 * There is no commit for a whole request, so a subscriber that reads other values during a
 * notification may still find those of the previous request. The model does not check that the
 * values fit together; whoever fills it must write every value that should not carry over.
 */
#pragma once
// The system-message popup's model: the content of the request on show, as thirteen reactive
// values (setting the current value again notifies nobody). It keeps the last request's content
// while the popup is hidden. Frame loop only.

#include <optional>
#include <string>

#include "core/records/reward.h"
#include "core/signals/system_message_signal.h"
#include "engine/reactive/reactive_property.h"

namespace core::system_message {

using MessageType = SystemMessageConfigurationSignal::Type;

// Reading and writing the content.
class ISystemMessage {
 public:
  virtual ~ISystemMessage() = default;
  virtual MessageType SystemMessageType() const = 0;
  // Sets the type alone: texts, buttons and reward stay as they were, so changing the type does
  // not load the content that belongs to it.
  virtual void SetSystemMessageType(MessageType value) = 0;
  // The reference leads into the stored string, so copy the text if it must outlast the next
  // SetTitleText. The same holds for the other text getters.
  virtual const std::string& TitleText() const = 0;
  virtual void SetTitleText(std::string value) = 0;
  virtual bool IsIconActive() const = 0;
  virtual void SetIconActive(bool value) = 0;
  virtual const std::string& MessageText() const = 0;
  virtual void SetMessageText(std::string value) = 0;
  virtual const std::string& RedButtonText() const = 0;
  virtual void SetRedButtonText(std::string value) = 0;
  // Visibility and text of a button are independent: switching a button off keeps its text, and
  // setting a text does not switch the button on.
  virtual bool IsRedButtonActive() const = 0;
  virtual void SetRedButtonActive(bool value) = 0;
  virtual const std::string& GreenButtonText() const = 0;
  virtual void SetGreenButtonText(std::string value) = 0;
  virtual bool IsGreenButtonActive() const = 0;
  virtual void SetGreenButtonActive(bool value) = 0;
  virtual const std::string& WhiteButtonText() const = 0;
  virtual void SetWhiteButtonText(std::string value) = 0;
  virtual bool IsWhiteButtonActive() const = 0;
  virtual void SetWhiteButtonActive(bool value) = 0;
  virtual bool IsBackButtonActive() const = 0;
  virtual void SetBackButtonActive(bool value) = 0;
  // Empty means that the request has no reward. Test this rather than RewardValue(), because an
  // amount of 0 says nothing about whether a type is set.
  virtual std::optional<RewardType> Reward() const = 0;
  virtual void SetReward(std::optional<RewardType> value) = 0;
  virtual int RewardValue() const = 0;
  // Takes the bare amount, 50 for a line that reads "+50"; the sign is added when it is displayed.
  virtual void SetRewardValue(int value) = 0;
};

// The same thirteen values, to subscribe to.
class IReactiveSystemMessage {
 public:
  // Short name for the read-only side of a property. SystemMessage inherits the alias, so its
  // overrides can spell the same return types.
  template <class T>
  using Value = engine::IReadOnlyReactiveProperty<T>;
  virtual ~IReactiveSystemMessage() = default;
  // These accessors need names of their own: one class implements both interfaces, and C++ cannot
  // override two functions that differ only in their return type.
  virtual const Value<MessageType>& SystemMessageTypeValue() const = 0;
  virtual const Value<std::string>& TitleTextValue() const = 0;
  virtual const Value<bool>& IsIconActiveValue() const = 0;
  virtual const Value<std::string>& MessageTextValue() const = 0;
  virtual const Value<std::string>& RedButtonTextValue() const = 0;
  virtual const Value<bool>& IsRedButtonActiveValue() const = 0;
  virtual const Value<std::string>& GreenButtonTextValue() const = 0;
  virtual const Value<bool>& IsGreenButtonActiveValue() const = 0;
  virtual const Value<std::string>& WhiteButtonTextValue() const = 0;
  virtual const Value<bool>& IsWhiteButtonActiveValue() const = 0;
  virtual const Value<bool>& IsBackButtonActiveValue() const = 0;
  // Carries the optional reward type, not the amount; the number is in RewardValueAmount().
  virtual const Value<std::optional<RewardType>>& RewardValueType() const = 0;
  virtual const Value<int>& RewardValueAmount() const = 0;
};

// Both interfaces must resolve to one instance. With two objects, values written through
// ISystemMessage would never reach those subscribed through IReactiveSystemMessage.
class SystemMessage final : public ISystemMessage, public IReactiveSystemMessage {
 public:
  MessageType SystemMessageType() const override { return type_.Get(); }
  void SetSystemMessageType(MessageType value) override { type_.Set(value); }
  const std::string& TitleText() const override { return title_.Get(); }
  // Takes the string by value and moves it on, so a caller that passes a temporary or a moved
  // string pays for no copy.
  void SetTitleText(std::string value) override { title_.Set(std::move(value)); }
  bool IsIconActive() const override { return icon_.Get(); }
  void SetIconActive(bool value) override { icon_.Set(value); }
  const std::string& MessageText() const override { return message_.Get(); }
  void SetMessageText(std::string value) override { message_.Set(std::move(value)); }
  const std::string& RedButtonText() const override { return red_text_.Get(); }
  void SetRedButtonText(std::string value) override { red_text_.Set(std::move(value)); }
  bool IsRedButtonActive() const override { return red_.Get(); }
  void SetRedButtonActive(bool value) override { red_.Set(value); }
  const std::string& GreenButtonText() const override { return green_text_.Get(); }
  void SetGreenButtonText(std::string value) override { green_text_.Set(std::move(value)); }
  bool IsGreenButtonActive() const override { return green_.Get(); }
  void SetGreenButtonActive(bool value) override { green_.Set(value); }
  const std::string& WhiteButtonText() const override { return white_text_.Get(); }
  void SetWhiteButtonText(std::string value) override { white_text_.Set(std::move(value)); }
  bool IsWhiteButtonActive() const override { return white_.Get(); }
  void SetWhiteButtonActive(bool value) override { white_.Set(value); }
  bool IsBackButtonActive() const override { return back_.Get(); }
  void SetBackButtonActive(bool value) override { back_.Set(value); }
  std::optional<RewardType> Reward() const override { return reward_type_.Get(); }
  void SetReward(std::optional<RewardType> value) override { reward_type_.Set(value); }
  int RewardValue() const override { return reward_value_.Get(); }
  void SetRewardValue(int value) override { reward_value_.Set(value); }

  // Hands out the property itself as its read-only base, not a copy, so the reference stays good
  // only as long as the model lives.
  const Value<MessageType>& SystemMessageTypeValue() const override { return type_; }
  const Value<std::string>& TitleTextValue() const override { return title_; }
  const Value<bool>& IsIconActiveValue() const override { return icon_; }
  const Value<std::string>& MessageTextValue() const override { return message_; }
  const Value<std::string>& RedButtonTextValue() const override { return red_text_; }
  const Value<bool>& IsRedButtonActiveValue() const override { return red_; }
  const Value<std::string>& GreenButtonTextValue() const override { return green_text_; }
  const Value<bool>& IsGreenButtonActiveValue() const override { return green_; }
  const Value<std::string>& WhiteButtonTextValue() const override { return white_text_; }
  const Value<bool>& IsWhiteButtonActiveValue() const override { return white_; }
  const Value<bool>& IsBackButtonActiveValue() const override { return back_; }
  const Value<std::optional<RewardType>>& RewardValueType() const override { return reward_type_; }
  const Value<int>& RewardValueAmount() const override { return reward_value_; }

 private:
  // LeaveMatch is merely the starting value. If the first request is also a LeaveMatch, setting it
  // raises no notification, so a subscriber must apply the current value when it subscribes
  // instead of waiting for a change.
  engine::ReactiveProperty<MessageType> type_{MessageType::LeaveMatch};
  engine::ReactiveProperty<std::string> title_;
  engine::ReactiveProperty<bool> icon_{false};
  engine::ReactiveProperty<std::string> message_;
  engine::ReactiveProperty<std::string> red_text_;
  // The button flags start off, so a view bound before the first request shows no buttons.
  engine::ReactiveProperty<bool> red_{false};
  engine::ReactiveProperty<std::string> green_text_;
  engine::ReactiveProperty<bool> green_{false};
  engine::ReactiveProperty<std::string> white_text_;
  engine::ReactiveProperty<bool> white_{false};
  engine::ReactiveProperty<bool> back_{false};
  // Starts empty, which is the state without a reward.
  engine::ReactiveProperty<std::optional<RewardType>> reward_type_;
  // Two requests in a row that both give 50 notify once; the text already drawn from the first is
  // still right for the second.
  engine::ReactiveProperty<int> reward_value_{0};
};

}  // namespace core::system_message
