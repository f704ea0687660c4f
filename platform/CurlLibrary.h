#pragma once

#include <curl/curl.h>

#include <string>

namespace Platform {

// libcurl's calls the HTTP client makes, from the library loaded the first time a request
// needs it rather than at start-up: libcurl and the TLS, directory and login libraries it
// brings take milliseconds of every launch to load.
struct CurlCalls {
    CURL* (*EasyInit)();
    CURLcode (*EasySetopt)(CURL*, CURLoption, ...);
    CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...);
    void (*EasyCleanup)(CURL*);
    const char* (*EasyStrerror)(CURLcode);
    curl_slist* (*SlistAppend)(curl_slist*, const char*);
    void (*SlistFreeAll)(curl_slist*);
    CURLM* (*MultiInit)();
    CURLMcode (*MultiAddHandle)(CURLM*, CURL*);
    CURLMcode (*MultiRemoveHandle)(CURLM*, CURL*);
    CURLMcode (*MultiPerform)(CURLM*, int*);
    CURLMcode (*MultiPoll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
    CURLMcode (*MultiWakeup)(CURLM*);
    CURLMsg* (*MultiInfoRead)(CURLM*, int*);
    CURLMcode (*MultiCleanup)(CURLM*);
};

struct CurlLibrary {
    CurlCalls Calls{};
    bool Loaded = false;
    std::string Error;  // why not, naming the file
};
// Loads and globally initialises the library in the file; it stays loaded for the process.
CurlLibrary LoadCurlLibrary(const std::string& file);

// The calls of the system's libcurl, loaded once for the process by the first caller; null
// when it can't be, with the reason in CurlLoadError().
const CurlCalls* LoadCurl();
const std::string& CurlLoadError();

}  // namespace Platform
