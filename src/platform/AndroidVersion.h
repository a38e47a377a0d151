// The platform's API level, read once at start-up (0 on the desktop).
#pragma once

class AndroidVersion {
public:
    inline static int SDK_INT = 0;

    static void Init();

    AndroidVersion() = delete;
};
