#pragma once
#include "sdk/eventlog/EventLog.h"

namespace sdk::socialevents {

using ParameterValue = eventlog::ParameterValue;
using EventParameters = eventlog::EventParameters;

}  // namespace sdk::socialevents
