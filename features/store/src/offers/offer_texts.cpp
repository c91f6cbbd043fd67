/*
 * Fills offer labels from a JSON parameter object. Each component reads its own keys in Setup and
 * writes the result to the text slot it points at; formatted labels first let their arguments
 * load, then merge them into a fixed or translated format. Bad or missing data rarely stops
 * anything: a component leaves its slot as it was, and an argument without a value becomes an
 * empty string. The countdown is the one part that goes on working after Setup, driven by a
 * one-second ticker.
 */
#include "store/offers/offer_texts.h"

#include <chrono>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/log/debug.h"
#include "core/utils/number_text.h"
#include "core/utils/timer_text.h"
#include "engine/reactive/frame_timers.h"

namespace store::offers {
namespace {

// Enough empty arguments for any format a template holds.
constexpr std::size_t kMostArguments = 16;

// Accepts a JSON integer or a string that holds one, within 32 bits; "120" and 120 both give 120.
// Fractions such as 1.5, booleans and null give nullopt.
std::optional<int> ParamInt(const Params& params, const std::string& key) {
  if (!params.is_object()) return std::nullopt;
  const auto it = params.find(key);
  if (it == params.end()) return std::nullopt;
  if (it->is_number_integer()) {
    const auto value = it->get<long long>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
  }
  if (it->is_string()) {
    const std::string text = it->get<std::string>();
    try {
      std::size_t used = 0;
      const long long value = std::stoll(text, &used);
      // stoll stops at the first character it can't use, so "12abc" would pass as 12 without the
      // check of used. Text with no number at all, or one too large for long long, throws and is
      // caught below.
      if (used != text.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
      return static_cast<int>(value);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

// Tries the arguments as given, then padded with empty strings, and finally returns the raw
// format. With "{0} of {1}" and the single argument "5", the padded attempt gives "5 of ".
std::string FormatTolerant(const std::string& format, const std::vector<std::string>& args) {
  if (auto text = core::TryFormatComposite(format, args)) return *text;
  std::vector<std::string> padded = args;
  padded.resize(std::max(args.size(), kMostArguments));
  if (auto text = core::TryFormatComposite(format, padded)) return *text;
  return format;
}

// A missing key gives nullopt, while an explicit null gives an empty string, so null can blank a
// label that a missing key would leave alone. Integers are tested before general numbers, since
// is_number is true for both. Arrays and objects come back as JSON text.
std::optional<std::string> ParamText(const Params& params, const std::string& key) {
  if (!params.is_object()) return std::nullopt;
  const auto it = params.find(key);
  if (it == params.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_boolean()) return it->get<bool>() ? "True" : "False";
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  if (it->is_number()) return core::FormatArgument(it->get<double>());
  if (it->is_null()) return std::string();
  return it->dump();
}

// Looks up the price by the client's currency code: with the code "EUR", {"prices": {"EUR": 4.99}}
// formats 4.99 in the client's currency format. If any step of the lookup fails, value is not
// touched.
void CurrencyArg::Setup(const Params& params) {
  if (!params.is_object() || !client_) return;
  const auto table = params.find(prices_key_);
  if (table == params.end() || !table->is_object()) return;
  const auto entry = table->find(client_->GetCurrencyCode());
  if (entry == table->end() || !entry->is_number()) return;
  value =
      FormatTolerant(client_->GetCurrencyFormat(), {core::FormatArgument(entry->get<double>())});
}

void RawText::Setup(const Params& params) {
  if (auto text = ParamText(params, key_)) slot_->text = *text;
}

void KMBText::Setup(const Params& params) {
  if (auto number = ParamInt(params, key_)) slot_->text = core::utils::KMBMaker(*number);
}

void FormatText::Fill(const Params& params, const std::string& format) {
  if (args_.empty()) return;
  std::vector<std::string> values;
  for (const auto& arg : args_) {
    arg->Setup(params);
    values.push_back(arg->value.value_or(std::string()));
  }
  slot_->text = FormatTolerant(format, values);
}

// A term found in the parameters replaces term_ for good, so it also applies to later calls that
// don't carry the key. Without a translation the label keeps its text.
void LocalizableFormatText::Setup(const Params& params) {
  if (!key_address_.empty()) {
    if (auto term = ParamText(params, key_address_)) term_ = *term;
  }
  const auto translation = core::LocalizationManager::TryGetTranslation(term_);
  if (!translation) return;
  Fill(params, *translation);
}

std::string CountdownText(int seconds) {
  return core::utils::TimerTextFormatter(std::chrono::seconds(seconds));
}

void TimerText::Setup(const Params& params) {
  const auto translation = core::LocalizationManager::TryGetTranslation(format_term_);
  if (!translation) {
    core::Debug::LogErrorForVesperReport("Countdown: no translation of '" + format_term_ + "'");
    return;
  }
  const auto seconds = ParamInt(params, timer_key_);
  if (!seconds) {
    core::Debug::LogErrorForVesperReport("Countdown: '" + timer_key_ +
                                         "' is not a 32-bit number of seconds");
    return;
  }
  // Both checks come before any member changes, so bad input leaves a countdown that is already
  // running undisturbed. The label itself is written by Tick.
  format_ = *translation;
  remaining_ = *seconds;
  ticker_.Dispose();
  ticker_ = engine::Interval(loop_, engine::Seconds(1)).Subscribe([this](std::int64_t) { Tick(); });
}

// Zero is still shown: starting from 2, the ticks write 2, 1 and 0, and the fourth one finds -1
// and stops the ticker.
void TimerText::Tick() {
  if (remaining_ < 0) {
    ticker_.Dispose();
    return;
  }
  slot_->text = FormatTolerant(format_, {CountdownText(remaining_)});
  --remaining_;
}

// Returns a reference to one of its two arguments, so both lists must outlive the result. The
// alternative needs both flags.
const std::vector<std::string>& NamedSpriteNames(const std::vector<std::string>& names,
                                                 const std::vector<std::string>& alternative,
                                                 bool use_alternative, bool black_theme) {
  return use_alternative && black_theme ? alternative : names;
}

}  // namespace store::offers
