// The shortest list of steps that still fails, found by trying parts of a
// failing one: chunks of it left out, halves first, then ever smaller ones
// down to single steps, each left out for good when what remains still
// fails. Each trial costs a run of the program, so their number is bounded;
// a failure that comes only now and then leaves a longer list.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace e2e {

// `fails` tells whether a list fails; `failing` is known to. At most
// `trials` calls of `fails`, counted in `*tried` when given.
template <class Step>
std::vector<Step> Shrink(std::vector<Step> failing, const std::function<bool(const std::vector<Step>&)>& fails,
                         int trials, int* tried = nullptr)
{
    int used = 0;
    size_t chunk = std::max<size_t>(1, failing.size() / 2);
    while (!failing.empty() && used < trials) {
        bool removed = false;
        for (size_t start = 0; start < failing.size() && used < trials;) {
            std::vector<Step> rest(failing.begin(), failing.begin() + start);
            rest.insert(rest.end(), failing.begin() + std::min(failing.size(), start + chunk), failing.end());
            if (rest.empty()) break;
            ++used;
            if (fails(rest)) {
                failing = std::move(rest);
                removed = true;
            } else {
                start += chunk;
            }
        }
        if (chunk == 1 && !removed) break;
        if (!removed) chunk = std::max<size_t>(1, chunk / 2);
        chunk = std::min(chunk, std::max<size_t>(1, failing.size() / 2));
    }
    if (tried) *tried = used;
    return failing;
}

}  // namespace e2e
