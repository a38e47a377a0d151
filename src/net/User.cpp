// The signed-in account.
#include "net/User.h"

namespace Zandrovia {

namespace {
std::shared_ptr<User> currentUser;
}

std::shared_ptr<User> User::GetCurrentUser() {
    if (!currentUser) currentUser = std::make_shared<User>();
    return currentUser;
}

void User::ResetCurrentUser() { currentUser.reset(); }

}  // namespace Zandrovia
