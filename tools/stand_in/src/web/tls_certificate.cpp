/*
 * Makes a P-256 key and a certificate signed by that same key, then writes both as PEM files into
 * one folder. WriteSelfSignedCertificate fills in the certificate in memory and signs it last,
 * because the signature covers every field and extension set before it. WritePem is reached only
 * after signing, so an earlier failure writes neither PEM file, though the folder may already have
 * been made.
 */
#include "stand_in/tls_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace stand_in {
namespace {

bool IsIpv4(const std::string& host) {
  int parts = 0, digits = 0;
  for (char c : host) {
    if (c == '.') {
      if (digits == 0) return false;
      ++parts;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 3 && digits > 0;
}

bool WritePem(const std::filesystem::path& path, const std::function<int(FILE*)>& write) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool ok = write(file) == 1;
  // Closing comes first in the test so that it happens even after a failed write; buffered bytes
  // may fail to reach the disk only here.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

bool WriteSelfSignedCertificate(const std::filesystem::path& folder, const std::string& host,
                                CertificateFiles* files, std::string* error, int days) {
  const auto fail = [error](std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
  };
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail("cannot make " + folder.string() + ": " + ec.message());
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
  if (!key || !cert) return fail("cannot make a key");
  // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Backdated by a minute, so a client whose clock runs slightly behind still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400L * days);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1, 0);
  X509_set_issuer_name(cert.get(), name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
  // Clients match an address against IP entries and a name against DNS entries, so the wrong
  // prefix would fail the host check.
  const std::string alt_name = (IsIpv4(host) ? "IP:" : "DNS:") + host;
  const std::pair<int, std::string> extensions[] = {{NID_subject_alt_name, alt_name},
                                                    {NID_basic_constraints, "critical,CA:TRUE"}};
  for (const auto& [nid, value] : extensions) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr) return fail("bad certificate extension " + value);
    // The certificate takes a copy, so the extension made here still has to be freed.
    X509_add_ext(cert.get(), extension, -1);
    X509_EXTENSION_free(extension);
  }
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return fail("cannot sign");
  CertificateFiles written{folder / "cert.pem", folder / "key.pem"};
  if (!WritePem(written.cert, [&](FILE* f) { return PEM_write_X509(f, cert.get()); }) ||
      !WritePem(written.key, [&](FILE* f) {
        return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
      })) {
    return fail("cannot write the certificate into " + folder.string());
  }
  if (files != nullptr) *files = std::move(written);
  return true;
}

}  // namespace stand_in
