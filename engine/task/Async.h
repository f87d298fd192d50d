#pragma once
// Convenience header for the task module.
#include "engine/task/CancellationSource.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/OperationCanceledException.h"
#include "engine/task/Routines.h"
#include "engine/task/Semaphore.h"
#include "engine/task/Task.h"
#include "engine/task/Tasks.h"
#include "engine/task/Waits.h"
#include "engine/task/WhenAll.h"
