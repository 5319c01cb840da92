#include "core/specialfunctions/firmwarequestions.h"

#include <atomic>

namespace {
std::atomic<TFirmwareQuestions*> installed{nullptr};
}

void InstallFirmwareQuestions(TFirmwareQuestions* questions)
{
    installed.store(questions);
}

TFirmwareQuestions* InstalledFirmwareQuestions()
{
    return installed.load();
}
