#pragma once
// The JSON description of the measurements painted for automation clients. Whoever paints opens
// a recorder scope on the stack around each measurement; the measurement describes itself into
// the scope's object, and its label boxes add their own keys to the same object. Scopes nest per
// thread: only the innermost one of the calling thread is written to.
#include <json/value.h>

#include <memory>
#include <thread>

class CMeasurement;

class CMeasurementRecorder {
public:
    // Becomes the thread's innermost scope; a scope the thread made for itself is dropped first.
    CMeasurementRecorder();
    // Makes the scope before it innermost again; runs on the thread that made it.
    ~CMeasurementRecorder();
    CMeasurementRecorder(const CMeasurementRecorder&) = delete;
    CMeasurementRecorder& operator=(const CMeasurementRecorder&) = delete;

    // Attaches `object` (which must outlive the scope) to the innermost scope and writes the
    // measurement's "UID" (UTF-8), "type" (its stored type name) and "locked".
    static void Describe(Json::Value& object, const CMeasurement& measurement);
    // Whether the innermost scope has an object attached.
    static bool IsActive();
    // The innermost scope's attached object, else a value the scope owns, made on first use.
    // Without any scope the thread gets one of its own, which the next scope made on the thread
    // replaces.
    static Json::Value& GetCurrentJson();

private:
    // The innermost scope, made for the thread when it has none.
    static CMeasurementRecorder& Innermost();

    CMeasurementRecorder* m_previous; // Outlives this one: scopes are nested.
    Json::Value* m_attached = nullptr;
    std::unique_ptr<Json::Value> m_own;
    std::thread::id m_thread;
};
