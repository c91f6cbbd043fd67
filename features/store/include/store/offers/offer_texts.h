#pragma once
// The configurable texts of an offer banner: small components placed in a banner template
// that fill its labels from the banner's parameter table (a raw value, a value shortened to
// K/M/B, a price in the player's currency, a text formatted from several values, a localised
// format chosen by a parameter), the countdown text, and the choice of sprite names by theme.
// A parameter that is missing or unreadable never stops a banner: the component keeps what it
// had. Formats come from the template or the localisation table, never from the server, and
// are filled positionally ("{0}"), tolerating missing or extra arguments. Frame loop only.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/client_info.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"

namespace store::offers {

using Params = nlohmann::ordered_json;

// A label of the template: the text it shows.
struct TextSlot {
  std::string text;
};

// `format` filled with `args`: a missing argument reads as empty, an extra one is ignored; a
// malformed format is shown as it is.
std::string FormatTolerant(const std::string& format, const std::vector<std::string>& args);

// The parameter's text form: strings as they are, numbers in decimal, booleans "True"/"False";
// none when the table lacks the key.
std::optional<std::string> ParamText(const Params& params, const std::string& key);

class DynamicContent {
 public:
  virtual ~DynamicContent() = default;
  virtual void Setup(const Params&) {}
};

// The holder of one format argument.
class FormatArg : public DynamicContent {
 public:
  std::optional<std::string> value;
};

class ArgFromParameter final : public FormatArg {
 public:
  explicit ArgFromParameter(std::string key) : key_(std::move(key)) {}
  void Setup(const Params& params) override { value = ParamText(params, key_); }

 private:
  std::string key_;
};

// The entry for the player's currency of the price table under `prices_key`, in the player's
// price format; keeps its value when there is none.
class CurrencyArg final : public FormatArg {
 public:
  CurrencyArg(std::string prices_key, std::shared_ptr<core::IClientInfo> client)
      : prices_key_(std::move(prices_key)), client_(std::move(client)) {}
  void Setup(const Params& params) override;

 private:
  std::string prices_key_;
  std::shared_ptr<core::IClientInfo> client_;
};

class RawText final : public DynamicContent {
 public:
  RawText(std::string key, TextSlot* slot) : key_(std::move(key)), slot_(slot) {}
  void Setup(const Params& params) override;

 private:
  std::string key_;
  TextSlot* slot_;
};

class KMBText final : public DynamicContent {
 public:
  KMBText(std::string key, TextSlot* slot) : key_(std::move(key)), slot_(slot) {}
  void Setup(const Params& params) override;

 private:
  std::string key_;
  TextSlot* slot_;
};

class FormatText : public DynamicContent {
 public:
  FormatText(TextSlot* slot, std::vector<std::shared_ptr<FormatArg>> args, std::string format)
      : slot_(slot), args_(std::move(args)), format_(std::move(format)) {}
  void Setup(const Params& params) override { Fill(params, format_); }

 protected:
  void Fill(const Params& params, const std::string& format);
  TextSlot* slot_;
  std::vector<std::shared_ptr<FormatArg>> args_;
  std::string format_;
};

// The format is the translation of a term, the term itself named by the parameter under
// `key_address` when there is one; with no translation the label keeps its text.
class LocalizableFormatText final : public FormatText {
 public:
  LocalizableFormatText(std::string term, std::string key_address, TextSlot* slot,
                        std::vector<std::shared_ptr<FormatArg>> args)
      : FormatText(slot, std::move(args), {}),
        term_(std::move(term)),
        key_address_(std::move(key_address)) {}
  void Setup(const Params& params) override;

 private:
  std::string term_;
  std::string key_address_;
};

// Every component of a template, owned here and set up in order with the string-keyed
// parameters.
class ConfigurableContent {
 public:
  void Add(std::unique_ptr<DynamicContent> content) { contents_.push_back(std::move(content)); }
  void Setup(const Params& params) {
    for (const auto& content : contents_) content->Setup(params);
  }

 private:
  std::vector<std::unique_ptr<DynamicContent>> contents_;
};

// The countdown text of that many seconds ("dh_time", "hm_time" or "ms_time").
std::string CountdownText(int seconds);

// A label counting down once a second from the number under `timer_key`, in the translation of
// `format_term` ("{0}" takes the countdown text): the starting value one second after Setup,
// then one less each second down to zero, then it stops. Nothing sets it up from the banner's
// parameters; a template holding one keeps the label's own text until asked. A term without a
// translation or an unreadable number is logged as a reportable error and changes nothing.
// Frame loop only; the loop outlives the component.
class TimerText {
 public:
  TimerText(engine::FrameLoop& loop, std::string timer_key, std::string format_term, TextSlot* slot)
      : loop_(loop),
        timer_key_(std::move(timer_key)),
        format_term_(std::move(format_term)),
        slot_(slot) {}
  ~TimerText() { ticker_.Dispose(); }
  TimerText(const TimerText&) = delete;
  TimerText& operator=(const TimerText&) = delete;

  void Setup(const Params& params);
  bool IsCounting() const { return ticker_.IsActive(); }

 private:
  void Tick();

  engine::FrameLoop& loop_;
  std::string timer_key_;
  std::string format_term_;
  TextSlot* slot_;
  std::int32_t remaining_ = 0;
  std::string format_;
  engine::Disposable ticker_;
};

// The sprite names an image set uses: the alternative ones only when asked for and the theme
// is black.
const std::vector<std::string>& NamedSpriteNames(const std::vector<std::string>& names,
                                                 const std::vector<std::string>& alternative,
                                                 bool use_alternative, bool black_theme);

}  // namespace store::offers
