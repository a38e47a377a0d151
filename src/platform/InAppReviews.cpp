/*
 * Looks up the review plug-in in Init and forwards the request; without one, ShowIfApplicable does
 * nothing.
 */
#include "platform/InAppReviews.h"

void InAppReviews::Init() {
    plugins::InstallDesktopPlugins();
    ajc = rt::JavaBridge::Find<plugins::InAppReviewsMain>(plugins::INAPP_REVIEWS_CLASS);
}

void InAppReviews::ShowIfApplicable() {
    if (!ajc) return;
    plugins::LogCall(plugins::INAPP_REVIEWS_CLASS, "ShowIfApplicable");
    ajc->ShowIfApplicable();
}
