#include "foundation/assets/GameEventListeners.h"
#include "platform/data/TypeRegistry.h"

namespace foundation {
PT_REGISTER_TYPE(BoolEvent);
PT_REGISTER_TYPE(IntEvent);
PT_REGISTER_TYPE(VoidEvent);
PT_REGISTER_TYPE(FloatVariable);
PT_REGISTER_TYPE(IntVariable);
PT_REGISTER_TYPE(BoolListener);
PT_REGISTER_TYPE(IntListener);
PT_REGISTER_TYPE(VoidListener);
PT_REGISTER_TYPE(VoidEventSender).Method("Send", &VoidEventSender::SendVoid);
}  // namespace foundation
