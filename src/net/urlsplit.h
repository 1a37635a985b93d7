// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// The parts of an address as HttpClient reads it. Every part may be empty;
// callers supply their own defaults (protocol "http", port "80", path "/").
struct UrlParts {
    std::string proto;
    std::string user;
    std::string pass;
    std::string host;
    std::string port;
    std::string path; // from the first "/" or "?" after the host, query kept
};

// Splits "proto://user:pass@host:port/path?query". A protocol is recognised
// only when the text before "://" is made of a-z, 0-9, "+", "-" and ".".
[[nodiscard]] UrlParts splitUrl(const std::string& url);
