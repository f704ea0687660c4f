/*
 * Loads libcurl at run time and fills a table of its functions. LoadCurlLibrary opens the file,
 * resolves the names and runs the global initialisation, reporting failure in the result's Error
 * instead of throwing. LoadCurl and CurlLoadError both go through SystemCurl, so whichever is
 * called first triggers the single load and both report the same outcome.
 */
#include "CurlLibrary.h"

#include <dlfcn.h>

#include <string>

namespace Platform {

namespace {

template <class Function>
bool Resolve(void* library, const char* name, Function*& to) {
    // The type of the destination decides the cast, so a field's signature must match the
    // library's function; nothing checks this at run time.
    to = reinterpret_cast<Function*>(dlsym(library, name));
    return to != nullptr;
}

const CurlLibrary& SystemCurl() {
    // A failed load is kept as well and is not tried again in this process.
    static const CurlLibrary curl = LoadCurlLibrary(GRAVLEN_CURL_LIBRARY);
    return curl;
}

}  // namespace

CurlLibrary LoadCurlLibrary(const std::string& file) {
    CurlLibrary curl;
    // Once in use never closed: transfers may run until the process ends.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Read once into a variable, because dlerror clears its message and a second call would
        // return null.
        const char* why = dlerror();
        curl.Error = "cannot load " + file + ": " + (why ? why : "unknown reason");
        return curl;
    }
    CurlCalls& c = curl.Calls;
    CURLcode (*globalInit)(long) = nullptr;
    const char* missing = nullptr;
    auto need = [&](const char* name, auto*& to) {
        // Goes on after a failure but remembers the first missing name, which is the one reported.
        if (!Resolve(library, name, to) && !missing)
            missing = name;
    };
    // Kept out of CurlCalls, since it is called once, below, before the table is handed out.
    need("curl_global_init", globalInit);
    need("curl_easy_init", c.EasyInit);
    need("curl_easy_setopt", c.EasySetopt);
    need("curl_easy_getinfo", c.EasyGetinfo);
    need("curl_easy_cleanup", c.EasyCleanup);
    need("curl_easy_strerror", c.EasyStrerror);
    need("curl_slist_append", c.SlistAppend);
    need("curl_slist_free_all", c.SlistFreeAll);
    need("curl_multi_init", c.MultiInit);
    need("curl_multi_add_handle", c.MultiAddHandle);
    need("curl_multi_remove_handle", c.MultiRemoveHandle);
    need("curl_multi_perform", c.MultiPerform);
    need("curl_multi_poll", c.MultiPoll);
    need("curl_multi_wakeup", c.MultiWakeup);
    need("curl_multi_info_read", c.MultiInfoRead);
    need("curl_multi_cleanup", c.MultiCleanup);
    if (missing) {
        curl.Error = file + " has no " + missing;
        // Closing is fine on this path because no resolved pointer is used afterwards: callers get
        // the table only when Loaded is set.
        dlclose(library);
        return curl;
    }
    if (const CURLcode init = globalInit(CURL_GLOBAL_DEFAULT); init != CURLE_OK) {
        curl.Error = file + " did not start (code " + std::to_string(init) + ")";
        dlclose(library);
        return curl;
    }
    curl.Loaded = true;
    return curl;
}

const CurlCalls* LoadCurl() {
    const CurlLibrary& curl = SystemCurl();
    // Points into the static result, so it stays valid for callers to keep.
    return curl.Loaded ? &curl.Calls : nullptr;
}

const std::string& CurlLoadError() {
    return SystemCurl().Error;
}

}  // namespace Platform
