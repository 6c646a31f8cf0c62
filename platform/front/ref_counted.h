// Reference counting for every device object, with the live-object counts
// that tests read and that Reset consults.
#pragma once

#include "platform/front/control_state.h"

namespace gfxfront::detail {

template <class Interface>
class RefCounted : public Interface {
public:
    explicit RefCounted(bool blocksReset) : blocksReset_(blocksReset) {
        ++control().liveObjects;
        if (blocksReset_) ++control().liveResetBlockers;
    }
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    ULONG AddRef() override { return ++references_; }

    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    ~RefCounted() override {
        --control().liveObjects;
        if (blocksReset_) --control().liveResetBlockers;
    }

private:
    ULONG references_ = 1;
    bool blocksReset_;
};

}  // namespace gfxfront::detail
