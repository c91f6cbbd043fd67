// stand-in: runs the stand-in real-time server and web service for a person or a script until
// SIGINT or SIGTERM. Prints one "ready" line with the bound addresses on stdout once both
// listen.

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "stand_in/log.h"
#include "stand_in/stand_in_servers.h"

namespace {

// Printed on stdout for --help and on stderr by Fail. Its defaults are plain text, so changing one
// in main or an options structure means editing it here too. A new option needs an entry here, one
// in kOptions and a branch in main.
constexpr const char* kUsage =
    "usage: stand-in [options]\n"
    "  --host ADDRESS          IPv4 address to listen on (default 127.0.0.1; 0.0.0.0 for all)\n"
    "  --master-port PORT      master server port (default 4530; 0 picks one)\n"
    "  --game-port PORT        game server port (default 0, picked by the system)\n"
    "  --advertise-host HOST   the game server's address that the master hands to clients\n"
    "                          (default: --host); set it when clients reach this machine by\n"
    "                          another name, e.g. when listening on 0.0.0.0\n"
    "  --data-dir DIR          data folder; DIR/realtime.json fills custom operations, pushes;\n"
    "                          DIR/game_rooms.json (else the built-in one) the chat and bots\n"
    "  --bot-wait-ms MS        bots fill free seats this long after a person sits (default\n"
    "                          3000; -1: no bots)\n"
    "  --turn-seconds S        the active player's time (default 20)\n"
    "  --player-ttl-ms MS      how long a dropped player may rejoin (default 30000)\n"
    "  --web-port PORT         web service port (default 0, picked by the system)\n"
    "  --web-cert FILE         serve the web service over HTTPS with this certificate (PEM)\n"
    "  --web-key FILE          ... and this private key (PEM)\n"
    "  --web-tls-dir DIR       serve HTTPS with a self-signed certificate for the advertised\n"
    "                          host, written to DIR/cert.pem (the file a client trusts)\n"
    "  --log-level LEVEL       error, warning, info (default), debug, trace\n";

// A day: longer times are typing mistakes.
constexpr long long kMaxMilliseconds = 24LL * 60 * 60 * 1000;

// Reading into an unsigned makes from_chars refuse a sign, and the end test refuses trailing text
// such as "80x". "65536" parses but fails the range test; 0 passes and asks for a port picked by
// the system. *port is written only on success.
bool ParsePort(std::string_view text, std::uint16_t* port) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 65535) return false;
  *port = static_cast<std::uint16_t>(value);
  return true;
}

// A whole decimal number within [min, max] and nothing else: no spaces, no trailing text.
bool ParseNumber(std::string_view text, long long min, long long max, long long* number) {
  long long value = 0;
  // from_chars takes a leading minus, which --bot-wait-ms needs for -1, but no plus. A number too
  // large for long long comes back as an error instead of wrapping.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  if (value < min || value > max) return false;
  *number = value;
  return true;
}

// Returns 2 so that a script can tell a bad command line from a failed start or an exception,
// which exit with 1.
int Fail(const std::string& message) {
  std::fprintf(stderr, "stand-in: %s\n%s", message.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    stand_in::StandInServersOptions all;
    all.built_in_folder = STAND_IN_DATA_DIR;
    // This and the references below point into `all`, so parsing fills the very structure that is
    // moved into Start. None of them may be read after that move.
    stand_in::RealtimeServerOptions& options = all.realtime;
    options.master_port = 4530;
    stand_in::GameRoomOptions& game_options = all.game;
    std::filesystem::path& data_dir = all.data_dir;
    stand_in::WebServiceOptions& web_options = all.web;
    std::filesystem::path& tls_dir = all.tls_dir;
    stand_in::SetLogLevel(stand_in::LogLevel::kInfo);
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      // Handled before the value check because help takes no value. Arguments are read left to
      // right, so a bad option placed before --help still ends in Fail.
      if (arg == "--help" || arg == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
      }
      // Each name here takes exactly one value. A name listed without a branch below would be
      // accepted and its value silently dropped.
      static constexpr std::string_view kOptions[] = {
          "--host",          "--master-port", "--game-port",   "--advertise-host", "--data-dir",
          "--player-ttl-ms", "--log-level",   "--bot-wait-ms", "--turn-seconds",   "--web-port",
          "--web-cert",      "--web-key",     "--web-tls-dir"};
      // Tested before the value check, so an unknown option at the end of the line is reported as
      // unknown, not as lacking a value.
      if (std::find(std::begin(kOptions), std::end(kOptions), arg) == std::end(kOptions)) {
        return Fail("unknown option " + std::string(arg));
      }
      if (i + 1 >= argc) return Fail("missing value after " + std::string(arg));
      // The next argument is taken whatever it looks like, which lets -1 through. When an option
      // is repeated, the later value replaces the earlier one.
      const std::string_view value = argv[++i];
      if (arg == "--host") {
        options.host = value;
      } else if (arg == "--master-port") {
        if (!ParsePort(value, &options.master_port)) return Fail("bad port " + std::string(value));
      } else if (arg == "--game-port") {
        if (!ParsePort(value, &options.game_port)) return Fail("bad port " + std::string(value));
      } else if (arg == "--advertise-host") {
        options.advertised_host = value;
      } else if (arg == "--data-dir") {
        data_dir = std::string(value);
      } else if (arg == "--player-ttl-ms") {
        long long ms = 0;
        if (!ParseNumber(value, 0, kMaxMilliseconds, &ms)) {
          return Fail("bad player time-to-live " + std::string(value));
        }
        options.player_ttl = std::chrono::milliseconds(ms);
      } else if (arg == "--bot-wait-ms") {
        long long ms = 0;
        if (!ParseNumber(value, -1, kMaxMilliseconds, &ms)) {
          return Fail("bad bot wait " + std::string(value));
        }
        game_options.bot_wait = std::chrono::milliseconds(ms);
      } else if (arg == "--turn-seconds") {
        long long seconds = 0;
        // At least one second, and at most 86,400: the day's 86,400,000 milliseconds divided by
        // 1000.
        if (!ParseNumber(value, 1, kMaxMilliseconds / 1000, &seconds)) {
          return Fail("bad turn time " + std::string(value));
        }
        game_options.turn_time = std::chrono::seconds(seconds);
      } else if (arg == "--web-port") {
        if (!ParsePort(value, &web_options.port)) return Fail("bad port " + std::string(value));
      } else if (arg == "--web-cert") {
        web_options.cert_file = value;
      } else if (arg == "--web-key") {
        web_options.key_file = value;
      } else if (arg == "--web-tls-dir") {
        tls_dir = std::string(value);
      } else if (arg == "--log-level") {
        const auto level = stand_in::ParseLogLevel(value);
        if (!level) return Fail("bad log level " + std::string(value));
        stand_in::SetLogLevel(*level);
      }
    }

    // Passes when both are set or both are empty. It waits until the loop has ended because the
    // two options may come in either order.
    if (web_options.cert_file.empty() != web_options.key_file.empty()) {
      return Fail("--web-cert and --web-key go together");
    }

    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, hence the place before Start. A
    // stop signal arriving during Start stays pending and is taken by sigwait, so the servers
    // still go through Stop.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    // Copied because options.host lives in `all`, which is moved away below, while the ready line
    // still needs it.
    const std::string host = options.host;
    stand_in::StandInServers servers;
    std::string error;
    if (!servers.Start(std::move(all), &error)) {
      std::fprintf(stderr, "stand-in: %s\n", error.c_str());
      return 1;
    }
    // The ports are asked of the running servers, not read from the options, where 0 may have
    // stood for a port yet to be picked.
    std::printf("ready master=%s:%u game=%s web=%s\n", host.c_str(),
                servers.Realtime().MasterPort(), servers.Realtime().GameAddress().c_str(),
                servers.Web().BaseUrl().c_str());
    // Stdout is usually fully buffered when it is a pipe, and main now blocks. Without the flush a
    // script waiting for the ready line might not see it until exit.
    std::fflush(stdout);

    int received = 0;
    // The signal is received in ordinary code on the main thread, not in a handler, so logging and
    // stopping the servers are allowed here.
    sigwait(&stop_signals, &received);
    stand_in::LogInfo("main", received == SIGINT ? "SIGINT: stopping" : "SIGTERM: stopping");
    servers.Stop();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stand-in: %s\n", e.what());
    return 1;
  }
}
