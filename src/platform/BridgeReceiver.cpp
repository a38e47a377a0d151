/*
 * Binds a named scene object to a handler and forwards the plug-in's messages to it.
 */
#include "platform/BridgeReceiver.h"

#include "runtime/SceneObject.h"

void BridgeReceiver::Ensure(const std::string& objectName, Handler handler) {
    for (rt::SceneObject* root : rt::SceneObject::Roots())
        if (!root->IsDestroyed() && root->Name() == objectName) {
            if (auto* receiver = root->GetComponent<BridgeReceiver>()) {
                // The newest handler replaces the old one, so repeated calls leave one receiver
                // and each message is handled once.
                receiver->handler_ = std::move(handler);
                return;
            }
        }
    rt::SceneObject* object = rt::SceneObject::Create(objectName);
    rt::SceneObject::DontDestroyOnLoad(object);
    object->AddComponent<BridgeReceiver>()->handler_ = std::move(handler);
}

void BridgeReceiver::OnJavaMessage(const std::string& method, const std::string& argument) {
    if (handler_) handler_(method, argument);
}
