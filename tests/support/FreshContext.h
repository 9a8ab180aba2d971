#pragma once

#include "Application.h"

#include <QtGlobal>
#include <memory>

// Puts a fresh context into the running TApplication while it lives, and an empty one after it:
// a test starts from no state and leaves none behind, instead of resetting what others left.
template <typename Context = ApplicationContext> class FreshContext {
public:
    FreshContext()
        : m_context(running().setContext(std::make_unique<Context>())) {}
    ~FreshContext() { running().setContext(std::make_unique<ApplicationContext>()); }
    FreshContext(const FreshContext&) = delete;
    FreshContext& operator=(const FreshContext&) = delete;

    Context& operator*() const { return m_context; }
    Context* operator->() const { return &m_context; }

private:
    static TApplication& running() {
        TApplication* app = TApplication::instance();
        if (!app)
            qFatal("A fresh context needs the test to run under a TApplication.");
        return *app;
    }

    Context& m_context;
};
