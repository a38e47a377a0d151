// The sign-in and sign-up dialog. So far only the QR-code state that the account code and the
// 2-second timer share with it; the dialog itself joins later.
#pragma once

#include "runtime/Event.h"

#include <optional>
#include <string>

class LoginDialog {
public:
    // The nonce of the QR code on screen, polled every 2 seconds while set.
    static inline std::optional<std::string> signInQRCodeNonce;
    // Raised when the server reports the QR code on screen expired.
    static rt::Event<>& onQRCodeExpired() {
        static rt::Event<> event;
        return event;
    }
};
