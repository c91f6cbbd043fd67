#pragma once
// A self-signed certificate for one host, written as PEM files, so the web service can speak
// HTTPS in tests and on a person's machine and the client can be told to trust exactly it.
// Any thread.

#include <filesystem>
#include <string>

namespace stand_in {

struct CertificateFiles {
  std::filesystem::path cert;  // "cert.pem": the certificate, which the client trusts
  std::filesystem::path key;   // "key.pem": its private key
};

// Writes a P-256 certificate for `host` (an IPv4 address or a name, put in the subject
// alternative names), valid from a minute ago for `days`, into `folder` (made when missing).
// False with *error set when it cannot.
bool WriteSelfSignedCertificate(const std::filesystem::path& folder, const std::string& host,
                                CertificateFiles* files, std::string* error, int days = 1);

}  // namespace stand_in
