#pragma once
// Addresses of the privacy-policy and terms pages. Any thread.
//
// The hosts are settings of the build (and of the command line for the stand-in); the paths
// are fixed.

#include <string>
#include <string_view>

namespace core {

struct PersistentStorageURLConfig {
  std::string privacy_policy_base = "https://legal.tessoria.example";
  std::string terms_base = "https://legal.tessoria.example";
};

struct PersistentStorageURL {
  static constexpr std::string_view kPrivacyPolicyPath = "/tessoria/policy.html";
  static constexpr std::string_view kTermsAndConditionsPath = "/tessoria/tos.html";

  static std::string PrivacyPolicyURL(const PersistentStorageURLConfig& config = {}) {
    return Join(config.privacy_policy_base, kPrivacyPolicyPath);
  }
  static std::string TermsAndConditionsURL(const PersistentStorageURLConfig& config = {}) {
    return Join(config.terms_base, kTermsAndConditionsPath);
  }

 private:
  static std::string Join(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return std::string(base) + std::string(path);
  }
};

}  // namespace core
