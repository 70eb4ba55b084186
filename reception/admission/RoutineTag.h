#pragma once
// The desk's Tag at 10 while a routine (not the person at the desk) writes a visit line, so
// that the after-save prompts stay silent; the Tag it had comes back however the write ends.
#include "reception/admission/DeskContext.h"

namespace clinic::reception::admission {

class RoutineTag {
public:
    explicit RoutineTag(DeskContext& ctx) : m_ctx(ctx), m_was(ctx.tag) { m_ctx.tag = TagRoutine; }
    ~RoutineTag() { m_ctx.tag = m_was; }
    RoutineTag(const RoutineTag&) = delete;
    RoutineTag& operator=(const RoutineTag&) = delete;

private:
    DeskContext& m_ctx;
    int m_was;
};

}  // namespace clinic::reception::admission
