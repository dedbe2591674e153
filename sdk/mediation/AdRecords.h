#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sdk::mediation {

enum class ErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
    SdkNotInitialized,
};

// The enumerator's own name ("NoFill").
std::string_view ToString(ErrorCode code);

// A loaded or shown ad.
struct AdDetails {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER" or "REWARDED"
    std::string NetworkName;
    std::string CreativeIdentifier;
    double Revenue = 0;
};

// Why a load or a show failed.
struct AdError {
    ErrorCode Code = ErrorCode::Unspecified;
    std::string Message;
};

// What a rewarded ad grants when it is watched to the end.
struct AdReward {
    std::string Label;
    int32_t Amount = 0;
};

struct AdSdkInitInfo {
    bool IsSuccessfullyInitialized = false;
    std::string CountryCode;
};

}  // namespace sdk::mediation
