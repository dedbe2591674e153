#pragma once
#include "sdk/eventlog/EventLog.h"

namespace sdk::appmetrics {

using ParameterValue = eventlog::ParameterValue;
using EventParameters = eventlog::EventParameters;

}  // namespace sdk::appmetrics
