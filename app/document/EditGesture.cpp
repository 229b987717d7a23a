/*
 * Keeps the program's one open gesture as an owner pointer with two flags; calls that come from
 * any other owner leave it alone.
 */
#include "app/document/EditGesture.h"

EditGesture& EditGesture::Current()
{
    static EditGesture gesture;
    return gesture;
}

void EditGesture::Begin(const void* owner)
{
    if (owner != m_owner)
        Restart(owner);
}

void EditGesture::Restart(const void* owner)
{
    Close();
    m_owner = owner;
}

void EditGesture::End(const void* owner)
{
    if (owner == m_owner)
        Close();
}

void EditGesture::Close()
{
    m_owner = nullptr;
    m_snapshotTaken = false;
    m_dragging = false;
}

void EditGesture::SetDragging(const void* owner, bool dragging)
{
    if (owner == m_owner)
        m_dragging = dragging;
}

bool EditGesture::TakeSnapshot()
{
    // With no gesture open, every change is its own undo step, so each one may take a snapshot.
    if (!IsOpen())
        return true;
    if (m_snapshotTaken)
        return false;
    m_snapshotTaken = true;
    return true;
}
