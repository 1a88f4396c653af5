#pragma once

namespace quembry {

// Connects the service client to the pieces above it that it cannot include: the form-code
// parser it asks for a code's exam type, the template store it feeds, and push registration.
// Run once the managers exist.
void ConnectServices();

}  // namespace quembry
