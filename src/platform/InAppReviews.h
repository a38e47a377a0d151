// Bridge to the store's in-app review prompt; whether it shows is the plug-in's decision.
#pragma once

#include <memory>

#include "platform/Plugins.h"

class InAppReviews {
public:
    inline static std::shared_ptr<plugins::InAppReviewsMain> ajc;

    static void Init();
    static void ShowIfApplicable();
    static void ResetState() { ajc.reset(); }

    InAppReviews() = delete;
};
