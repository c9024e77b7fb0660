#pragma once
// Types of the diagnostics library that other folders pass around.

namespace eventlog {
class logger;
}

class CVersion;
