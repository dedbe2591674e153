// The test suite's precompiled header: the common one plus GoogleTest and GoogleMock.
#pragma once

#include "cmake/Pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
