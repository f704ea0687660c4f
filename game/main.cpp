#include "platform/Log.h"

int main() {
    Platform::Log::Info("Gravlen");
    return 0;
}
