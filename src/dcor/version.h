/*
 * Declares the one version record that version.cpp defines.
 */
#pragma once

#include "dcor/records.h"

extern const vemra_version_record vemra_version;
