/*
 * Fills composite format strings such as "{0} of {1}" from a list of ready-made strings. Numbers
 * are turned into text first by FormatArgument; TryFormatComposite then copies the format from
 * left to right and replaces each item. A malformed format or an index without an argument makes
 * the whole call return nullopt, so callers do not see half-filled text.
 */
#include "core/format/composite_format.h"

#include <charconv>
#include <cstdlib>

namespace core {

// std::to_chars without a precision gives the shortest text that reads back as the same double,
// independent of locale: 3.0 becomes "3" and 0.1 becomes "0.1". std::to_string, the fallback,
// writes six decimals instead.
std::string FormatArgument(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return std::to_string(value);
  return std::string(buffer, end);
}

// With the arguments "5" and "7", "{0}:{1:00}" gives "5:07". Arguments that no item refers to are
// ignored.
std::optional<std::string> TryFormatComposite(std::string_view format,
                                              std::span<const std::string> args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    // Outside an item a closing brace is valid only when doubled. In "{0}}}" the first brace ends
    // the item and the other two print one "}".
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return std::nullopt;  // a lone closing brace
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    const std::size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view item = format.substr(i + 1, close - i - 1);
    // index[,alignment][:format]
    std::string_view pad_format;
    // The colon is split off before the comma is looked for, so a comma in the format part is not
    // read as an alignment: "{0:0,0}" has the format part "0,0" and no width.
    if (auto colon = item.find(':'); colon != std::string_view::npos) {
      pad_format = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    long alignment = 0;
    if (auto comma = item.find(','); comma != std::string_view::npos) {
      std::string_view width = item.substr(comma + 1);
      item = item.substr(0, comma);
      while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
      // The whole width must parse. An empty width, trailing characters or a plus sign rejects the
      // format; a leading minus is accepted and means left-aligned.
      auto [ptr, error] = std::from_chars(width.data(), width.data() + width.size(), alignment);
      if (error != std::errc() || ptr != width.data() + width.size()) return std::nullopt;
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    std::size_t index = 0;
    // The index is unsigned, so "{-1}" fails. Spaces after the index were stripped above, but a
    // space before it, as in "{ 0}", also fails.
    auto [ptr, error] = std::from_chars(item.data(), item.data() + item.size(), index);
    if (item.empty() || error != std::errc() || ptr != item.data() + item.size())
      return std::nullopt;
    if (index >= args.size()) return std::nullopt;
    // The argument goes straight to the output and is not scanned again, so braces inside it are
    // printed as they are.
    std::string value = args[index];
    // "{0:00}": zero-pad a whole number to the count of zeros. Other format parts are ignored.
    if (!pad_format.empty() && pad_format.find_first_not_of('0') == std::string_view::npos &&
        !value.empty() && value.find_first_not_of("0123456789") == std::string::npos &&
        value.size() < pad_format.size()) {
      // For "7" and "00" one zero is inserted, giving "07". A value with a sign, a decimal point
      // or enough digits already is left unchanged.
      value.insert(0, pad_format.size() - value.size(), '0');
    }
    // The sign only picks the side: "{0,5}" turns "42" into three spaces and "42", while "{0,-5}"
    // puts the spaces after it. A longer value is not cut.
    const std::size_t width = static_cast<std::size_t>(std::labs(alignment));
    if (alignment > 0 && value.size() < width) out.append(width - value.size(), ' ');
    out += value;
    if (alignment < 0 && value.size() < width) out.append(width - value.size(), ' ');
    i = close + 1;
  }
  return out;
}

}  // namespace core
