#pragma once
#include <string>
#include <vector>

namespace fv {

// Stand-in for the advertising, promotion and engagement services: every
// request is accepted at once and recorded; nothing is ever shown.
class Ads {
public:
    static void request(const std::string& what) { requests_.push_back(what); }
    static const std::vector<std::string>& requests() { return requests_; }
    static int count(const std::string& what) {
        int n = 0;
        for (auto& r : requests_) n += r == what;
        return n;
    }
    static float bannerHeight() { return 0.0f; }
    static std::string privacyPolicyAddress() { return privacy_; }
    static void setPrivacyPolicyAddress(std::string a) { privacy_ = std::move(a); }
    static void clear() { requests_.clear(); }

private:
    static inline std::vector<std::string> requests_;
    static inline std::string privacy_ = "about:blank";
};

}  // namespace fv
