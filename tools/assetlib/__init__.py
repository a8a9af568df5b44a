"""Shared helpers of the Lanehold asset generators (pictures, sounds, music)."""
