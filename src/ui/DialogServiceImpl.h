// The dialog side of core's DialogService: message boxes, the status line and the stack query.
#pragma once

class DialogServiceImpl {
public:
    // Registers the implementation once; the scenes' dialog set-up calls it.
    static void EnsureRegistered();

    DialogServiceImpl() = delete;
};
