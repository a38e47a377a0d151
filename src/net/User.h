// The signed-in account. Only the current user's identity so far; sign-in and tokens join it.
#pragma once

#include "net/UserPublic.h"

#include <memory>

namespace Zandrovia {

class User : public UserPublic {
public:
    // Never none: an empty, signed-out user is made on first use.
    static std::shared_ptr<User> GetCurrentUser();
    // Drops the current user (sign-out); the next GetCurrentUser makes a new one.
    static void ResetCurrentUser();

    bool IsLoggedIn() const { return loggedIn; }
    bool IsAnonymous() const { return anonymous; }

    bool anonymous = false;
    bool loggedIn = false;
    std::string email;
    int32_t linkedRegisteredUserId = 0;
};

}  // namespace Zandrovia
